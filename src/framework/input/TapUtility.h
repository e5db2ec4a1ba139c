#pragma once
// The player's touch reduced to one pointer: the first finger on a touch screen, or the left
// mouse button. The cutting line and the cutters poll it every frame.
#include <glm/glm.hpp>

#include "framework/input/TouchInfo.h"

namespace platform {
class Camera;
}

namespace Vornik {

class TapUtility {
  public:
    // Last position read from a touch screen; (0, 0) until the first touch.
    static thread_local glm::vec2 TouchPos;  // per game thread

    static TouchInfo GetTouchInfo();
    // Screen pixels, origin at the bottom left; (0, 0) when nothing touches.
    static glm::vec2 GetTouchPosition();
    static glm::vec2 GetDistance(glm::vec2 basePos, glm::vec2 currentPos) { return currentPos - basePos; }
    // The world point under the pointer at `depth` from the camera.
    static glm::vec2 GetTouchWorldPosition(const platform::Camera& camera, float depth);
    // Viewport coordinates (0..1 across the view) of the pointer's world point at depth 0.
    static glm::vec2 GetTouchViewportPosition(const platform::Camera& camera);
};

}  // namespace Vornik
