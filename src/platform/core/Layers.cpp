/*
 * Keeps a table of 32 layer names and looks names up in both directions. The table starts from
 * five fixed names, which the settings file may add to or replace. It is filled on first use and
 * again by each Reload. One mutex guards lookups and reloads; Mask takes it through NameToLayer,
 * once per name.
 */
#include "platform/core/Layers.h"

#include <array>
#include <charconv>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/JsonPath.h"
#include "platform/core/Resources.h"

namespace platform {
namespace {
struct Table {
    std::array<std::string, Layers::kCount> names;
    Table() { Load(); }
    void Load() {
        names.fill("");
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        if (!Resources::Exists(kFile)) return;
        try {
            Resources::ReadOrBuiltIn(kFile, [this](const nlohmann::json& j, const std::string& file) {
                Read(j, file);
                return true;
            });
        } catch (const LoadError& e) {
            Resources::LogLoadError(e);
        }
    }
    // Names by index: {"layers": {"8": "StageObject", ...}}.
    void Read(const nlohmann::json& j, const std::string& file) {
        // Work on a copy and store it after the last entry has passed, so a bad entry throws with
        // the table unchanged. Layers the file leaves out keep their names.
        auto found = names;
        if (!j.is_object() || !j.contains("layers") || !j["layers"].is_object())
            throw LoadError(file, "layers", "expected an object of layer names by number");
        for (auto& [key, value] : j["layers"].items()) {
            std::string where = JsonPath::Key("layers", key);
            int index = -1;
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The whole key must be a number in range: "8" passes, "8a" stops short of its end and
            // "32" is too high.
            if (ec != std::errc() || end != key.data() + key.size() || index < 0 || index >= Layers::kCount)
                throw LoadError(file, where, "not a layer number");
            if (!value.is_string()) throw LoadError(file, where, "wrong type, expected a string");
            found[index] = value.get<std::string>();
        }
        names = found;
    }
    static constexpr const char* kFile = "settings/layers.json";
};
Table& Get() {
    static Table table;
    return table;
}
std::mutex mutex;
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    std::lock_guard lock(mutex);
    auto& t = Get();
    // Unnamed layers hold "", so a search for "" gives -1. Of two equal names the lower layer
    // wins.
    for (int i = 0; i < kCount; ++i)
        if (!t.names[i].empty() && t.names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    std::lock_guard lock(mutex);
    if (layer < 0 || layer >= kCount) return "";
    return Get().names[layer];
}

int Layers::Mask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // Unknown names add no bit. With the default names, "Water" and "UI" give 16 | 32 = 48.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

void Layers::Reload() {
    std::lock_guard lock(mutex);
    Get().Load();
}

}  // namespace platform
