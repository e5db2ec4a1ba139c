/*
 * Moves a child image across the element by driving its horizontal anchors from a tween. Each step
 * turns the curve's output into an anchor position, which PlaceShine applies if the image exists.
 */
#include "ui/parts/KagayakiEffect.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Vornik {

PLATFORM_COMPONENT(KagayakiEffect)

void KagayakiEffect::OnCreate() {
    kagayakiImage = gameObject()->GetComponentInChildren<ImageParts>(true);
    UiParts::OnCreate();
}

void KagayakiEffect::ShowKagayaki(const glm::vec2& size, float fillRate, float duration) {
    ChangeSize(glm::vec2(size.x * fillRate, size.y));
    ChangeKagayaki(duration);
}

void KagayakiEffect::ChangeKagayaki(float duration, const platform::AnimationCurve* curve) {
    UiTween::Stop(sweepCor);
    // The caller's curve is only a pointer, so it is copied into the closure, which outlives this
    // call. Without a curve, null is passed on at each step.
    std::optional<platform::AnimationCurve> shape;
    if (curve) shape = *curve;
    UiTween::Start(*this, sweepCor, Raise(duration),
                   [this, shape](float rate) { UpdateKagayaki(shape ? &*shape : nullptr, rate); });
}

void KagayakiEffect::UpdateKagayaki(const platform::AnimationCurve* curve, float rate) {
    // A curve output of 0.5 puts the shine at -0.5 + 0.5 * 2.2 = 0.6.
    PlaceShine(UiTween::Lerp(kStartAnchor, kEndAnchor, UiTween::Evaluate(curve, rate)));
}

void KagayakiEffect::ResetPos() {
    UiTween::Stop(sweepCor);
    PlaceShine(kStartAnchor);
}

void KagayakiEffect::PlaceShine(float x) {
    if (!kagayakiImage) return;
    auto* rect = kagayakiImage->rectTransform();
    if (!rect) return;
    // Both anchors get the same x, so the shine keeps its width instead of stretching with the
    // element; the vertical anchors are left alone.
    rect->SetAnchors(glm::vec2(x, rect->anchorMin().y), glm::vec2(x, rect->anchorMax().y));
    rect->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace Vornik
