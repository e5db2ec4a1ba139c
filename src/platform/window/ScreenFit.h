#pragma once
// Fitting the game's logical screen (1080 x 1920 unless told otherwise) into a window of any size:
// the largest rectangle of the screen's shape, centred, with bars on the other sides. Converts
// window points (origin top left, y down) to screen points (origin bottom left, y up) and back.
#include <glm/glm.hpp>

namespace platform {

struct ScreenFit {
    glm::ivec2 logical{1080, 1920};
    glm::ivec2 window{450, 800};          // in the units of the points given (window or framebuffer pixels)
    glm::ivec4 viewport{0, 0, 450, 800};  // x, y (from the bottom), width, height

    static ScreenFit Compute(glm::ivec2 logical, glm::ivec2 window);
    glm::vec2 WindowToScreen(glm::vec2 windowPoint) const;
    glm::vec2 ScreenToWindow(glm::vec2 screenPoint) const;
};

}  // namespace platform
