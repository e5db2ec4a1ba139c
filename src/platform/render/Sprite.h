#pragma once
// A rectangle of a texture with a pivot, for UI images and sprite renderers.
// Asset forms: "sprites/star.png" (the whole image) or a description
//   {"texture": "textures/atlas.png", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//    "border": [left, bottom, right, top], "pixelsPerUnit": 100}
// with the rectangle in pixels from the texture's bottom-left corner.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace platform {

class Sprite {
  public:
    Sprite() = default;
    // The whole texture when `rect` is empty.
    explicit Sprite(std::shared_ptr<const Texture> texture, glm::vec4 rect = glm::vec4(0.0f),
                    glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = 100.0f);

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    std::shared_ptr<const Image> image() const { return texture_ ? texture_->image() : nullptr; }
    const glm::vec4& rect() const { return rect_; }  // x, y, width, height in pixels
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec4& border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetBorder(const glm::vec4& b) { border_ = b; }

    // Texture coordinates of the rectangle's corners in the UI's order and convention: bottom-left,
    // bottom-right, top-right, top-left, with v = 0 at the image's top.
    void UvCorners(glm::vec2 out[4]) const;
    // The same with v = 0 at the image's bottom, as meshes use.
    void MeshUvCorners(glm::vec2 out[4]) const;
    // Size in world units (rect size / pixelsPerUnit).
    glm::vec2 worldSize() const { return glm::vec2(rect_.z, rect_.w) / pixelsPerUnit_; }

    static std::shared_ptr<Sprite> LoadAsset(const std::string& path);

  private:
    std::shared_ptr<const Texture> texture_;
    glm::vec4 rect_{0.0f};
    glm::vec2 pivot_{0.5f};
    glm::vec4 border_{0.0f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace platform
