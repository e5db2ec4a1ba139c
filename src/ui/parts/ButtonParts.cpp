/*
 * Turns a pointer click into the onClick event. The shared AnyClick event is raised first; OnClick
 * then follows when the press tween finishes, or at once when there is no animation or no face.
 */
#include "ui/parts/ButtonParts.h"

#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(ButtonParts)

void ButtonParts::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("buttonImage", buttonImage);
    v("isOnlyOnce", isOnlyOnce);
    v("useAniamtion", useAniamtion);
}

void ButtonParts::OnCreate() {
    group_ = gameObject()->GetComponentInChildren<platform::ui::CanvasGroup>(true);
    ImageParts::OnCreate();
}

void ButtonParts::OnPointerClick(const platform::ui::PointerEventData&) {
    OnButtonClick();
}

platform::Event<>& ButtonParts::AnyClick() {
    // One event for all buttons, created on first use.
    static platform::Event<> event;
    return event;
}

void ButtonParts::OnButtonClick() {
    AnyClick().Raise();
    if (useAniamtion)
        PlayAnimation();
    else
        OnClick();
    // Touches are turned off right away rather than when the press tween ends, so a second tap
    // during the animation is not caught.
    if (isOnlyOnce) UpdateRaycastTarget(false);
}

void ButtonParts::PlayAnimation() {
    ImageParts* face = buttonImage.get();
    if (!face) {
        OnClick();
        return;
    }
    face->ChangeScale(glm::vec3(1.0f), glm::vec3(kPressScale), kPressDuration, [this] { OnClick(); });
}

void ButtonParts::OnClick() {
    onClick.Raise();
}

// Ignore and Enable change only whether touches are caught; the look of the button stays the same.
void ButtonParts::Ignore() {
    UpdateRaycastTarget(false);
}
void ButtonParts::Enable() {
    UpdateRaycastTarget(true);
}

void ButtonParts::Show() {
    ImageParts::Show();
    if (buttonImage) buttonImage->Show();
    if (group_) group_->alpha = 1.0f;
}

void ButtonParts::Hide() {
    ImageParts::Hide();
    if (buttonImage) buttonImage->Hide();
    if (group_) group_->alpha = 0.0f;
}

// The colour goes to the face and not to the button's own image; without a face nothing changes.
void ButtonParts::ChangeColor(const glm::vec4& color) {
    if (buttonImage) buttonImage->ChangeColor(color);
}

}  // namespace Vornik
