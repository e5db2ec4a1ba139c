/*
 * Declares a component that a consent flow drives from outside: the flow shows the background and
 * panel, adds its own handlers to the buttons, and swaps the panel for the indicator while it
 * waits. Durations are in seconds, and zero or less takes effect before the call returns. The
 * parts are references filled through Fields, and the accessors return null for a part that is not
 * set, so callers must test them.
 */
#pragma once
// The consent dialog: a dimmed background, a panel with the privacy-policy and accept buttons, and
// a busy indicator shown while the advertising network finishes its own consent step. It survives
// scene loads while the consent flow runs.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"

namespace Mabble {

class ConsentDialog : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(ConsentDialog)
    static constexpr glm::vec2 ReferenceResolutionForPortrait{800, 450};
    static constexpr glm::vec2 ReferenceResolutionForSquare{900, 900};
    static constexpr glm::vec2 ReferenceResolutionForLandscape{1600, 900};
    // At one step per IndicatorInterval, a full turn takes 360 / 30 = 12 steps, about 1.2 seconds.
    static constexpr float IndicatorStep = 30.0f;     // degrees
    static constexpr float IndicatorInterval = 0.1f;  // seconds

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    void ShowBackgrond(float duration);
    // With destroys set, the component itself goes once the fade ends, so pointers to it must not
    // be used afterwards.
    void HideBackground(float duration, bool destroys);
    void ShowDialog(float duration);
    void HideDialog(float duration);
    void ShowIndicator();
    void HideIndicator();

    platform::ui::Button* PlivacyPolicyButton() const { return plivacyPolicyButton.get(); }
    platform::ui::Button* AcceptButton() const { return acceptButton.get(); }
    platform::ui::Button* TermsButton() const { return termsButton.get(); }
    platform::ui::CanvasGroup* Background() const { return background.get(); }
    platform::ui::CanvasGroup* Dialog() const { return dialog.get(); }
    platform::SceneObject* Indicator() const;
    bool IsIndicatorRotating() const { return static_cast<bool>(rotateIndicator); }

  private:
    // Takes the group by value, since the routine outlives the call that starts it; atEnd may be
    // empty.
    platform::Routine Fade(platform::Ref<platform::ui::CanvasGroup> group, float from, float to, float duration,
                           std::function<void()> atEnd);
    platform::Routine RotateIndicator();
    void SetButtonsInteractable(bool on);

    platform::Ref<platform::ui::CanvasScaler> scaler;
    platform::Ref<platform::ui::CanvasGroup> background;
    platform::Ref<platform::ui::CanvasGroup> dialog;
    platform::Ref<platform::ui::Button> plivacyPolicyButton;
    platform::Ref<platform::ui::Button> acceptButton;
    platform::Ref<platform::ui::Button> termsButton;
    platform::Ref<platform::Component> indicator;
    platform::RoutineId rotateIndicator;
    // Kept apart so that the background and the panel can fade at the same time and be stopped
    // separately.
    platform::RoutineId backgroundFade, dialogFade;
};

}  // namespace Mabble
