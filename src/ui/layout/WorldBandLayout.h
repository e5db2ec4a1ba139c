#pragma once
// Keeps a block of top-anchored UI elements (the title's logo and level caption) over a band of
// the stage: the band's world heights, seen through the main camera, give the block's place on
// the screen, and a block taller than the band is scaled down to fit. So the title stays in the
// gap between the hanging balls and the pins on every screen shape.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class RectTransform;
}

namespace Vornik {

class WorldBandLayout : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(WorldBandLayout)
    // Bottom and top of the band: world heights above the main camera's holder (the stage origin).
    glm::vec2 band{-1.5f, 4.0f};
    // The elements placed together, anchored at the top of their parent.
    std::vector<platform::Ref<platform::SceneObject>> targets;

    void Fields(platform::FieldVisitor& v) override;
    void OnStart() override;
    void OnLateUpdate() override;
    // Places the block now.
    void Apply();

  private:
    struct Placed {
        platform::Ref<platform::ui::RectTransform> rect;
        glm::vec2 anchoredPosition;  // as laid out in the template
    };
    std::vector<Placed> placed;
    glm::vec4 appliedFor{0.0f};  // band on screen and screen height of the last layout
};

}  // namespace Vornik
