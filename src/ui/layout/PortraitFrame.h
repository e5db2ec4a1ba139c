#pragma once
// Keeps a group laid out for a portrait screen whole on any screen: the frame (a rectangle of the
// design size, anchored at its parent's centre) scales itself down to fit inside its parent, so a
// wide window shows the whole group as a column in the middle rather than cutting it off.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornik {

class PortraitFrame : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(PortraitFrame)

    void Fields(platform::FieldVisitor& v) override;
    void OnStart() override { Apply(); }
    // A window may be resized at any time.
    void OnLateUpdate() override { Apply(); }

    // The scale that fits `design` inside `space` (never above 1).
    static float FitScale(glm::vec2 design, glm::vec2 space);

    glm::vec2 designSize{1080.0f, 1920.0f};

  private:
    void Apply();
};

}  // namespace Vornik
