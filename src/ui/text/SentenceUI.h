#pragma once
// An instruction line that pops in: its group fades in over 0.2 s while it swells to 1.065.
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/parts/ImageParts.h"

namespace Vornik {

class SentenceUI : public ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(SentenceUI)
    static constexpr float kFadeDuration = 0.2f;
    static constexpr float kPopScale = 1.065f;
    static constexpr float kPopDuration = 0.3f;

    // Finds its group and hides (alpha 0).
    void Prepare();
    void Show() override;
    void Hide() override;
    TweenHandle ChangeAlpha(float start, float ideal, float duration, Action onFinish = nullptr);
    TweenHandle ChangeAlpha(float value, float duration);
    float Alpha() const { return group_ ? group_->alpha : 1.0f; }

    float startAlpha = 0.0f, endAlpha = 1.0f;

  protected:
    platform::Ref<platform::ui::CanvasGroup> group_;
    TweenHandle alphaCor;
};

}  // namespace Vornik
