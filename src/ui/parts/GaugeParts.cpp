/*
 * Redirects the fill from the gauge's own image to the separate fillArea, which holds the current
 * value. A tween takes its start from there and writes each step back through the clamping setter;
 * without a fillArea the fill reads as 0 and writes are dropped.
 */
#include "ui/parts/GaugeParts.h"

#include <algorithm>

namespace Vornik {

PLATFORM_COMPONENT(GaugeParts)

void GaugeParts::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("fillArea", fillArea);
    v("progressText", progressText);
    v("minValue", minValue);
    v("maxValue", maxValue);
}

void GaugeParts::Show() {
    ImageParts::Show();
    if (fillArea) fillArea->Show();
    if (progressText) progressText->Show();
}

void GaugeParts::Hide() {
    ImageParts::Hide();
    if (fillArea) fillArea->Hide();
    if (progressText) progressText->Hide();
}

void GaugeParts::UpdateFillAmount(float rate) {
    if (fillArea) fillArea->UpdateFillAmount(std::clamp(rate, 0.0f, 1.0f));
}

float GaugeParts::FillAmount() const {
    return fillArea ? fillArea->FillAmount() : 0.0f;
}

TweenHandle GaugeParts::UpdateFillAmount(float idealFillAmount, float duration, Action onFinish) {
    // Clamping comes before the comparison, so asking for 1.4 on a full gauge counts as already
    // there.
    float ideal = std::clamp(idealFillAmount, 0.0f, 1.0f);
    if (FillAmount() == ideal) return {};
    startFillAmount = FillAmount();
    endFillAmount = ideal;
    // The steps read startFillAmount and endFillAmount from the members, not from copies, so
    // changing either during a tween alters its course.
    return UiTween::Start(
        *this, fillCor, duration > 0.0f ? duration : kMinFillTweenDuration,
        [this](float rate) { UpdateFillAmount(UiTween::Lerp(startFillAmount, endFillAmount, rate)); },
        std::move(onFinish));
}

void GaugeParts::UpdateProgressText(const std::string& message) {
    if (progressText) progressText->UpdateText(message);
}

}  // namespace Vornik
