#pragma once
// Screen-space drawing requests of the UI, filled each frame by the canvas and drawn by the
// renderer over the 3D view in the order they were added. Coordinates are screen pixels with
// the origin at the bottom left, like touches.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// CPU-side RGBA8 image (row 0 is the top row). The renderer uploads it on first use and again
// whenever `version` changes.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    unsigned version = 0;
};

class RenderTexture;  // drawn into by a camera; defined by the renderer

struct UiQuad {
    glm::vec2 corners[4];      // bottom-left, bottom-right, top-right, top-left (screen pixels)
    glm::vec2 uv[4];           // texture coordinates of those corners (v = 0 at the image's top)
    glm::vec4 color{1.0f};     // multiplies the texture; alpha already includes group alpha
    std::shared_ptr<const Image> image;           // null: solid colour
    std::shared_ptr<RenderTexture> renderTexture;  // drawn instead of image when set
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
