/*
 * Turns pointer calls into button events, testing interactability at press and at click.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Canvas.h"

namespace platform::ui {

PLATFORM_COMPONENT(Button)

bool Button::IsInteractable() const {
    return interactable && Canvas::GroupStateOf(gameObject()).interactable;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    onPointerDown.Raise();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Tests the press, not interactability, so a button made non-interactable while held still
    // raises its release.
    if (!pressed_) return;
    pressed_ = false;
    onPointerUp.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Raise();
}

}  // namespace platform::ui
