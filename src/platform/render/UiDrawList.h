#pragma once
// Screen-space drawing requests of the UI, filled each frame by the canvas and drawn by the
// renderer over the 3D view in the order they were added. Coordinates are screen pixels with
// the origin at the bottom left, like touches. The canvas rebuilds the list every frame
// (Clear, then Add); the renderer only reads it.
//
// Texture coordinates outside 0..1 repeat the image (scrolling textures); inside 0..1 they clamp
// at the image's edges.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/image/Image.h"

namespace platform {

class RenderTexture;  // drawn into by a camera; defined by the renderer

struct UiQuad {
    glm::vec2 corners[4];                // bottom-left, bottom-right, top-right, top-left (screen pixels)
    glm::vec2 uv[4];                     // texture coordinates of those corners (v = 0 at the image's top)
    glm::vec4 color{1.0f};               // multiplies the texture; alpha already includes group alpha
    std::shared_ptr<const Image> image;  // null: solid colour
    std::shared_ptr<const RenderTexture> renderTexture;  // drawn instead of image when set
};

class UiDrawList {
  public:
    void Clear() { quads_.clear(); }
    void Add(UiQuad q) { quads_.push_back(std::move(q)); }
    const std::vector<UiQuad>& quads() const { return quads_; }

  private:
    std::vector<UiQuad> quads_;
};

}  // namespace platform
