#pragma once
// The shine that sweeps across a button: an image child whose horizontal anchors slide from
// -0.5 (beyond the left edge) to 1.7 (beyond the right edge) of the element.
#include "platform/core/Ref.h"
#include "ui/parts/ImageParts.h"

namespace Vornik {

class KagayakiEffect : public UiParts {
  public:
    PLATFORM_COMPONENT_NAME(KagayakiEffect)
    static constexpr float kStartAnchor = -0.5f;
    static constexpr float kEndAnchor = 1.7f;

    void OnCreate() override;

    // Element size := (size.x * fillRate, size.y), then a linear sweep over `duration`.
    void ShowKagayaki(const glm::vec2& size, float fillRate, float duration);
    // Stops a running sweep and starts another (linear when no curve is given).
    void ChangeKagayaki(float duration, const platform::AnimationCurve* curve = nullptr);
    void UpdateKagayaki(const platform::AnimationCurve* curve, float rate);
    // Parks the shine off the left edge.
    void ResetPos();

    platform::Ref<ImageParts> kagayakiImage;

  protected:
    void PlaceShine(float x);
    TweenHandle sweepCor;
};

}  // namespace Vornik
