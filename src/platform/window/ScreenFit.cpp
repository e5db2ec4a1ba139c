/*
 * Computes a centred viewport for the screen inside a window, then uses that rectangle to map
 * points both ways. Nothing clamps a point, so one in a bar maps outside the screen.
 */
#include "platform/window/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

ScreenFit ScreenFit::Compute(glm::ivec2 logical, glm::ivec2 window) {
    ScreenFit f;
    // At least 1 in each direction, so no division below meets a zero.
    f.logical = glm::max(logical, glm::ivec2(1));
    f.window = glm::max(window, glm::ivec2(1));
    // The tighter direction decides. 1080 x 1920 in 1000 x 800 gives min(0.926, 0.417), so 450 x
    // 800 at x 275.
    const double scale = std::min(static_cast<double>(f.window.x) / f.logical.x,
                                  static_cast<double>(f.window.y) / f.logical.y);
    const int w = std::max(1, static_cast<int>(std::lround(f.logical.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(f.logical.y * scale)));
    f.viewport = {(f.window.x - w) / 2, (f.window.y - h) / 2, w, h};
    return f;
}

glm::vec2 ScreenFit::WindowToScreen(glm::vec2 p) const {
    // Window y runs down from the top; the viewport's y is measured from the bottom.
    float fromBottom = static_cast<float>(window.y) - p.y;
    return {(p.x - viewport.x) * logical.x / static_cast<float>(viewport.z),
            (fromBottom - viewport.y) * logical.y / static_cast<float>(viewport.w)};
}

glm::vec2 ScreenFit::ScreenToWindow(glm::vec2 s) const {
    float x = viewport.x + s.x * viewport.z / static_cast<float>(logical.x);
    float fromBottom = viewport.y + s.y * viewport.w / static_cast<float>(logical.y);
    return {x, static_cast<float>(window.y) - fromBottom};
}

}  // namespace platform
