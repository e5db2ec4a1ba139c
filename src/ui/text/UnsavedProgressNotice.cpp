/*
 * Polls the preference store on every update and, when a notice is taken, shows the label through
 * the canvas group. One tween covers both the hold and the fade.
 */
#include "ui/text/UnsavedProgressNotice.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"

namespace Vornik {

PLATFORM_COMPONENT(UnsavedProgressNotice)

void UnsavedProgressNotice::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("label", label);
    v("holdSeconds", holdSeconds);
    v("fadeSeconds", fadeSeconds);
}

void UnsavedProgressNotice::OnCreate() {
    group_ = gameObject()->GetComponent<platform::ui::CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<platform::ui::CanvasGroup>();
    // The notice lies over other screens, so its group must not catch their taps.
    group_->blocksRaycasts = false;
    group_->interactable = false;
    UiParts::OnCreate();
    SetAlpha(0.0f);
}

void UnsavedProgressNotice::OnUpdate() {
    if (platform::PreferenceStore::Current().TakeNotSavingNotice()) Announce();
}

void UnsavedProgressNotice::Announce() {
    if (label) label->UpdateFont();
    SetAlpha(1.0f);
    platform::Trace::Write("notice", {{"key", label ? label->LanguageKey() : std::string()},
                                      {"text", label ? label->CurrentText() : std::string()}});
    const float total = std::max(holdSeconds + fadeSeconds, kMinTweenDuration);
    // With 4 s of hold and 1 s of fade this is 0.8: up to there fade clamps to 0 and alpha stays
    // 1; at rate 0.9 both are 0.5.
    const float fadeFrom = holdSeconds / total;
    UiTween::Start(*this, showing_, total, [this, fadeFrom](float rate) {
        // Without fade time the division would be by zero, so alpha stays full until the last
        // step.
        float fade = fadeFrom >= 1.0f ? 0.0f : (rate - fadeFrom) / (1.0f - fadeFrom);
        SetAlpha(rate >= 1.0f ? 0.0f : 1.0f - std::clamp(fade, 0.0f, 1.0f));
    });
}

void UnsavedProgressNotice::SetAlpha(float alpha) {
    if (group_) group_->alpha = alpha;
}

}  // namespace Vornik
