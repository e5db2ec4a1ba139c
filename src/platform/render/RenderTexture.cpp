/*
 * Holds the size and identity of a render target and loads that size from a JSON asset. The
 * constructor quietly clamps bad sizes, whereas LoadAsset rejects them with a LoadError that names
 * the field.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"

namespace platform {

namespace {
std::atomic<unsigned long> nextUid{1};
constexpr int kMaxSize = 4096;
}  // namespace

// A width of 0 becomes 1 and 5000 becomes 4096. The atomic counter gives each constructed texture
// a different uid, even across threads.
RenderTexture::RenderTexture(int width, int height)
    : width_(std::clamp(width, 1, kMaxSize)), height_(std::clamp(height, 1, kMaxSize)), uid_(nextUid++) {}

std::shared_ptr<RenderTexture> RenderTexture::LoadAsset(const std::string& path) {
    auto j = Resources::ReadJson(path);
    auto size = [&](const char* key) {
        if (!j.is_object() || !j.contains(key)) throw LoadError(path, key, "missing");
        if (!j[key].is_number_integer() || j[key].get<int>() < 1 || j[key].get<int>() > kMaxSize)
            throw LoadError(path, key, "expected an integer from 1 to " + std::to_string(kMaxSize));
        return j[key].get<int>();
    };
    int w = size("width"), h = size("height");
    // Runs after both size() calls, which have already established that j is an object.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "width" && it.key() != "height") throw LoadError(path, it.key(), "unknown field");
    return std::make_shared<RenderTexture>(w, h);
}

}  // namespace platform
