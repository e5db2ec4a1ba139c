#pragma once
// Settings for an element and everything below it: alpha multiplies the colours of all their
// graphics, interactable switches their buttons, blocksRaycasts lets touches pass through them.
// An invisible group (alpha 0) that blocks raycasts still catches touches.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace platform::ui {

class CanvasGroup : public Component {
  public:
    PLATFORM_COMPONENT_NAME(CanvasGroup)
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }
};

}  // namespace platform::ui
