/*
 * Recomputes the frame's scale from its parent's size at start and on each late update, so a
 * resize is followed without any notification.
 */
#include "ui/layout/PortraitFrame.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Vornik {

PLATFORM_COMPONENT(PortraitFrame)

void PortraitFrame::Fields(platform::FieldVisitor& v) {
    v("designSize", designSize);
}

float PortraitFrame::FitScale(glm::vec2 design, glm::vec2 space) {
    // An empty size on either side gives 1, which avoids dividing by zero or shrinking the frame
    // to nothing.
    if (design.x <= 0.0f || design.y <= 0.0f || space.x <= 0.0f || space.y <= 0.0f) return 1.0f;
    // A 1080x1920 design in a 1920x1080 space gives min(1, 1.78, 0.5625) = 0.5625.
    return std::min({1.0f, space.x / design.x, space.y / design.y});
}

void PortraitFrame::Apply() {
    auto* parent = transform().parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!parentRect) return;
    float scale = FitScale(designSize, parentRect->size());
    if (transform().localScale() != glm::vec3(scale, scale, 1.0f)) transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Vornik
