/*
 * Works out where a sprite sits in its texture and loads sprites from assets. LoadAsset wraps a
 * plain image whole, or checks a JSON description field by field and passes the values to the
 * constructor, which has the last word on an empty rectangle. Both corner methods share one
 * calculation with v running upwards; the UI's result is that one flipped.
 */
#include "platform/render/Sprite.h"

#include <filesystem>

#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"

namespace platform {

// The scale must stay positive because worldSize divides by it, so zero or less becomes 100.
Sprite::Sprite(std::shared_ptr<const Texture> texture, glm::vec4 rect, glm::vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {
    // A rectangle without width or height stands for the whole texture, and its x and y are
    // dropped too. Without a texture it stays as given.
    if (texture_ && (rect_.z <= 0 || rect_.w <= 0))
        rect_ =
            glm::vec4(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
}

void Sprite::MeshUvCorners(glm::vec2 out[4]) const {
    // An empty image divides by 1 instead of 0. For a texture 256 pixels wide, a rectangle at x 64
    // with width 128 runs from u 0.25 to 0.75.
    float w = texture_ && texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1.0f;
    float h = texture_ && texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1.0f;
    float u0 = rect_.x / w, u1 = (rect_.x + rect_.z) / w;
    float v0 = rect_.y / h, v1 = (rect_.y + rect_.w) / h;
    if (!texture_) u0 = v0 = 0, u1 = v1 = 1;
    out[0] = {u0, v0};
    out[1] = {u1, v0};
    out[2] = {u1, v1};
    out[3] = {u0, v1};
}

void Sprite::UvCorners(glm::vec2 out[4]) const {
    MeshUvCorners(out);
    // Only v changes, not the order of the corners: a bottom edge at v 0.25 becomes 0.75.
    for (int i = 0; i < 4; ++i) out[i].y = 1.0f - out[i].y;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path) {
    auto ext = std::filesystem::path(path).extension().string();
    if (ext != ".json") return std::make_shared<Sprite>(Resources::Load<Texture>(path).shared());

    auto j = Resources::ReadJson(path);
    if (!j.is_object()) throw LoadError(path, "", "expected an object");
    // Leaves `out` alone when the key is absent, so callers set defaults first. It writes n floats
    // in a row, so the target vector needs at least n components.
    auto vec = [&](const char* key, int n, float* out) {
        if (!j.contains(key)) return;
        const auto& a = j[key];
        if (!a.is_array() || static_cast<int>(a.size()) != n)
            throw LoadError(path, key, "expected " + std::to_string(n) + " numbers");
        for (int i = 0; i < n; ++i) {
            if (!a[i].is_number())
                throw LoadError(path, std::string(key) + "[" + std::to_string(i) + "]", "expected a number");
            out[i] = a[i].get<float>();
        }
    };
    // Unknown names are refused so that a misspelt field fails loudly instead of leaving its
    // default in force.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& k = it.key();
        if (k != "texture" && k != "rect" && k != "pivot" && k != "border" && k != "pixelsPerUnit")
            throw LoadError(path, k, "unknown field");
    }
    if (!j.contains("texture") || !j["texture"].is_string())
        throw LoadError(path, "texture", "expected a texture path");
    std::shared_ptr<const Texture> tex;
    try {
        tex = Resources::Load<Texture>(j["texture"].get<std::string>()).shared();
    } catch (const LoadError& e) {
        // Reported again under the sprite's own path, so the message names the description as well
        // as the texture that failed.
        throw LoadError(path, "texture", std::string("texture failed to load (") + e.what() + ")");
    }
    // The zero rectangle is what makes the constructor choose the whole texture when "rect" is
    // absent.
    glm::vec4 rect(0.0f), border(0.0f);
    glm::vec2 pivot(0.5f);
    float ppu = 100.0f;
    vec("rect", 4, &rect.x);
    vec("pivot", 2, &pivot.x);
    vec("border", 4, &border.x);
    if (j.contains("pixelsPerUnit")) {
        // Checked here because the constructor would quietly replace a bad value with 100.
        if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0)
            throw LoadError(path, "pixelsPerUnit", "expected a positive number");
        ppu = j["pixelsPerUnit"].get<float>();
    }
    auto sprite = std::make_shared<Sprite>(tex, rect, pivot, ppu);
    sprite->SetBorder(border);
    return sprite;
}

}  // namespace platform
