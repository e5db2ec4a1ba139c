#pragma once
// A gauge: the fill amount of its fillArea shows a value between minValue and maxValue, with an
// optional progress text; the fill can tween (linearly).
#include <string>

#include "platform/core/Ref.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

namespace Vornik {

class GaugeParts : public ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(GaugeParts)

    void Fields(platform::FieldVisitor& v) override;

    void Show() override;
    void Hide() override;
    void UpdateFillAmount(float rate) override;
    float FillAmount() const override;
    // Tween of the fill to idealFillAmount (clamped to 0..1); nothing, and no onFinish, when the
    // fill is already there.
    TweenHandle UpdateFillAmount(float idealFillAmount, float duration, Action onFinish = nullptr);
    void ResetFillAmount() { UpdateFillAmount(minValue); }
    void UpdateFullFillAmount() { UpdateFillAmount(maxValue); }
    void UpdateProgressText(const std::string& message);

    platform::Ref<ImageParts> fillArea;
    platform::Ref<TextParts> progressText;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float startFillAmount = 0.0f, endFillAmount = 0.0f;

  protected:
    TweenHandle fillCor;
};

}  // namespace Vornik
