#pragma once
// A button: raises onPointerDown when pressed, onPointerUp when the press ends and onClick when
// press and release were both on it. It needs a touch target on its object or below (usually the
// Image beside it). A button that is not interactable, or sits in a non-interactable group,
// raises nothing but still catches the touch.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  public:
    PLATFORM_COMPONENT_NAME(Button)
    bool interactable = true;

    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> onClick;

    void Fields(FieldVisitor& v) override { v("interactable", interactable); }

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override { pressed_ = false; }

  private:
    bool pressed_ = false;
};

}  // namespace platform::ui
