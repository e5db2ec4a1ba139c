/*
 * Turns a screen size into the number of pixels per canvas unit, either a fixed factor or a
 * comparison with the reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

PLATFORM_COMPONENT(CanvasScaler)

void CanvasScaler::Fields(FieldVisitor& v) {
    v("uiScaleMode", uiScaleMode);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
}

float CanvasScaler::MatchScale(glm::vec2 screen, glm::vec2 reference, float match) {
    // A zero or negative size has no usable logarithm, so it falls back to a scale of 1.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Width ratio 2 and height ratio 0.5 at match 0.5 give exponents 1 and -1, which cancel to a
    // scale of 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    return MatchScale(screen, referenceResolution, matchWidthOrHeight);
}

}  // namespace platform::ui
