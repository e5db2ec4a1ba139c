/*
 * Starts the text-colour tween and hands the rate of each step to the virtual ChangeTextColor,
 * which a subclass overrides to colour its label.
 */
#include "ui/parts/BaseTextParts.h"

namespace Vornik {

PLATFORM_COMPONENT(BaseTextParts)

void BaseTextParts::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("languageKey", languageKey);
    v("textColorCurve", textColorCurve);
}

TweenHandle BaseTextParts::ChangeTextColor(const glm::vec4& from, const glm::vec4& idealColor, float duration,
                                           Action onFinish) {
    startColor = from;
    endColor = idealColor;
    // The curve is copied into the step closure, so a running tween keeps its shape if
    // textColorCurve is reassigned.
    platform::AnimationCurve shape = textColorCurve ? *textColorCurve : platform::AnimationCurve();
    return UiTween::Start(
        *this, textColorCor, Raise(duration), [this, shape](float rate) { ChangeTextColor(&shape, rate); },
        std::move(onFinish));
}

}  // namespace Vornik
