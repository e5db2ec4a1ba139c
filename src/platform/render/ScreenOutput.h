#pragma once
#include <glm/glm.hpp>

namespace platform {

// Where the screen goes in the window's framebuffer: the whole drawable and the screen's rectangle.
struct ScreenOutput {
    int framebufferWidth = 1080, framebufferHeight = 1920;
    glm::ivec4 viewport{0, 0, 1080, 1920};  // x, y, width, height in framebuffer pixels
};

}  // namespace platform
