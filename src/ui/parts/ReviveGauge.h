#pragma once
// The continue panel's countdown gauge: a filled image showing what is left of a time.
#include "ui/parts/ImageParts.h"

namespace Vornik {

class ReviveGauge : public ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(ReviveGauge)

    void InitFillAmount() { ImageParts::UpdateFillAmount(1.0f); }
    using ImageParts::UpdateFillAmount;
    // nowValue / maxValue, clamped to 0..1 (an empty gauge for a maximum of 0).
    void UpdateFillAmount(float maxValue, float nowValue) {
        ImageParts::UpdateFillAmount(maxValue != 0.0f ? nowValue / maxValue : 0.0f);
    }
};

}  // namespace Vornik
