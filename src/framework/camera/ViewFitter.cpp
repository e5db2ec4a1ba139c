/*
 * Widens the camera's field of view once at creation, depending on the screen's pixel size.
 */
#include "framework/camera/ViewFitter.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Vornik {

PLATFORM_COMPONENT(ViewFitter)

float ViewFitter::FieldOfViewFor(float fieldOfView, int width, int height) const {
    // Tested first because 2732 is above the 2208 limit; a 1170 × 2532 screen at 60 gets 72 by
    // default.
    if (height == 2732 && width == 2048) return fieldOfView;
    if (height == 1792 || height > kTallScreenHeight) return fieldOfView + addFieldOfView;
    return fieldOfView;
}

void ViewFitter::OnCreate() {
    auto* camera = gameObject()->GetComponent<platform::Camera>();
    if (!camera) return;
    glm::vec2 screen = platform::ui::Canvas::screenSize();
    camera->fieldOfView =
        FieldOfViewFor(camera->fieldOfView, static_cast<int>(screen.x), static_cast<int>(screen.y));
}

}  // namespace Vornik
