/*
 * Shows and hides the parts of the consent dialog, at once or by a fade. The background and the
 * panel each have one fade routine, and a new show or hide stops the old one before it starts, so
 * two routines don't write the same alpha. A third routine turns the busy indicator until
 * HideIndicator stops it. OnCreate starts with the panel and the indicator hidden.
 */
#include "sdk/consent/ConsentDialog.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace Mabble {

PLATFORM_COMPONENT(ConsentDialog)

void ConsentDialog::Fields(platform::FieldVisitor& v) {
    // The strings are the keys the fields are matched by, so their spelling must stay in step with
    // the template data.
    v("scaler", scaler);
    v("background", background);
    v("dialog", dialog);
    v("plivacyPolicyButton", plivacyPolicyButton);
    v("acceptButton", acceptButton);
    v("termsButton", termsButton);
    v("indicator", indicator);
}

platform::SceneObject* ConsentDialog::Indicator() const { return indicator ? indicator->gameObject() : nullptr; }

void ConsentDialog::OnCreate() {
    gameObject()->SetDontDestroyOnLoad(true);
    if (scaler) {
        const auto& screen = platform::Engine::Current().config();
        // A 1920 by 1080 screen is wider than high and gets the landscape size; equal sides get
        // the square one.
        scaler->referenceResolution = screen.screenWidth < screen.screenHeight    ? ReferenceResolutionForPortrait
                                      : screen.screenWidth == screen.screenHeight ? ReferenceResolutionForSquare
                                                                                  : ReferenceResolutionForLandscape;
    }
    if (dialog) {
        dialog->alpha = 0;
        dialog->gameObject()->SetActive(false);
    }
    HideIndicator();
}

platform::Routine ConsentDialog::Fade(platform::Ref<platform::ui::CanvasGroup> group, float from, float to, float duration,
                                      std::function<void()> atEnd) {
    // The reference is tested again after each frame, so a group destroyed during the fade ends
    // the loop. From 1 to 0 over 0.5 s, elapsed 0.2 gives 1 - 0.4 = 0.6.
    for (float elapsed = 0; elapsed < duration && group; elapsed += platform::Time::DeltaTime()) {
        group->alpha = from + (to - from) * (elapsed / duration);
        co_await platform::NextFrame();
    }
    // The loop stops short of the end value, as elapsed rarely lands exactly on duration, so it is
    // set here.
    if (group) group->alpha = to;
    if (atEnd) atEnd();
}

void ConsentDialog::ShowBackgrond(float duration) {
    if (!background) return;
    StopRoutine(backgroundFade);
    background->gameObject()->SetActive(true);
    background->alpha = 0;
    if (duration <= 0) {
        background->alpha = 1;
        return;
    }
    backgroundFade = StartRoutine(Fade(background, 0, 1, duration, nullptr));
}

void ConsentDialog::HideBackground(float duration, bool destroys) {
    if (!background) return;
    // Stopping a running fade also drops its end action, so showing the background again during a
    // hide cancels the pending destroy.
    StopRoutine(backgroundFade);
    auto atEnd = [this, destroys] {
        if (background) background->gameObject()->SetActive(false);
        // This removes the whole dialog object, not just the background.
        if (destroys) platform::Destroy(gameObject());
    };
    background->alpha = 1;
    if (duration <= 0) {
        background->alpha = 0;
        atEnd();
        return;
    }
    backgroundFade = StartRoutine(Fade(background, 1, 0, duration, atEnd));
}

void ConsentDialog::SetButtonsInteractable(bool on) {
    if (plivacyPolicyButton) plivacyPolicyButton->interactable = on;
    if (acceptButton) acceptButton->interactable = on;
    if (termsButton) termsButton->interactable = on;
}

void ConsentDialog::ShowDialog(float duration) {
    if (!dialog) return;
    StopRoutine(dialogFade);
    dialog->gameObject()->SetActive(true);
    dialog->alpha = 0;
    // The buttons stay off until the fade has ended, so a half-visible panel takes no clicks; with
    // duration 0 they are on again before the call returns.
    SetButtonsInteractable(false);
    auto atEnd = [this] { SetButtonsInteractable(true); };
    if (duration <= 0) {
        dialog->alpha = 1;
        atEnd();
        return;
    }
    dialogFade = StartRoutine(Fade(dialog, 0, 1, duration, atEnd));
}

void ConsentDialog::HideDialog(float duration) {
    if (!dialog) return;
    StopRoutine(dialogFade);
    SetButtonsInteractable(false);
    auto atEnd = [this] {
        if (dialog) dialog->gameObject()->SetActive(false);
    };
    dialog->alpha = 1;
    if (duration <= 0) {
        dialog->alpha = 0;
        atEnd();
        return;
    }
    dialogFade = StartRoutine(Fade(dialog, 1, 0, duration, atEnd));
}

platform::Routine ConsentDialog::RotateIndicator() {
    // Endless by design: it runs until HideIndicator or a new ShowIndicator stops it.
    for (;;) {
        if (auto* object = Indicator())
            object->transform().SetLocalRotation(object->transform().localRotation() *
                                                 glm::angleAxis(glm::radians(-IndicatorStep), glm::vec3(0, 0, 1)));
        co_await platform::Wait(IndicatorInterval);
    }
}

void ConsentDialog::ShowIndicator() {
    // Without this stop, a second call would leave two routines turning the indicator at double
    // speed.
    StopRoutine(rotateIndicator);
    if (auto* object = Indicator()) object->SetActive(true);
    rotateIndicator = StartRoutine(RotateIndicator());
}

void ConsentDialog::HideIndicator() {
    StopRoutine(rotateIndicator);
    // IsIndicatorRotating tests this id, so it must be cleared and not just stopped.
    rotateIndicator = {};
    if (auto* object = Indicator()) object->SetActive(false);
}

}  // namespace Mabble
