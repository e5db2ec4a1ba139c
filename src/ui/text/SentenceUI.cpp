/*
 * Fades a line through its canvas group and pops its scale. Prepare finds the group; until then
 * alpha writes do nothing and Alpha() reads 1. The fade's limits live in startAlpha and endAlpha,
 * which the tween reads at each step.
 */
#include "ui/text/SentenceUI.h"

#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(SentenceUI)

void SentenceUI::Prepare() {
    group_ = gameObject()->GetComponent<platform::ui::CanvasGroup>();
    Hide();
}

void SentenceUI::Show() {
    if (group_) group_->alpha = 1.0f;
    ChangeAlpha(0.0f, 1.0f, kFadeDuration);
    ChangeScale(glm::vec3(1.0f), glm::vec3(kPopScale), kPopDuration);
}

void SentenceUI::Hide() {
    if (group_) group_->alpha = 0.0f;
}

TweenHandle SentenceUI::ChangeAlpha(float start, float ideal, float duration, Action onFinish) {
    startAlpha = start;
    endAlpha = ideal;
    platform::AnimationCurve shape = imageColorCurve ? *imageColorCurve : platform::AnimationCurve();
    return UiTween::Start(
        *this, alphaCor, Raise(duration),
        [this, shape](float rate) {
            if (group_) group_->alpha = UiTween::Lerp(startAlpha, endAlpha, UiTween::Evaluate(&shape, rate));
        },
        std::move(onFinish));
}

// Starting from the present alpha lets a fade take over from another without jumping back.
TweenHandle SentenceUI::ChangeAlpha(float value, float duration) {
    return ChangeAlpha(Alpha(), value, duration);
}

}  // namespace Vornik
