/*
 * Runs a timed animation as a routine that calls Step once a frame and then FinishAnimation. cor
 * identifies the running routine, so a new Animate replaces the old one instead of running beside
 * it.
 */
#include "framework/camera/CameraAnimationFunction.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace Vornik {

PLATFORM_COMPONENT(CameraAnimationFunction)

void CameraAnimationFunction::Fields(platform::FieldVisitor& v) {
    CameraFunction::Fields(v);
    v("useAnimationCurve", useAnimationCurve);
    v("animationCurve", animationCurve);
}

void CameraAnimationFunction::StopAction() {
    StopRoutine(cor);
    cor = {};
}

void CameraAnimationFunction::Animate(float duration) {
    // Only the routine: a subclass's StopAction may also undo what the animation did.
    CameraAnimationFunction::StopAction();
    cor = StartRoutine(Animation(duration));
}

platform::Routine CameraAnimationFunction::Animation(float duration) {
    float timer = 0.0f;
    for (;;) {
        timer += platform::Time::UnscaledDeltaTime();
        // With a duration of 0.5 and frames of 0.2 the rates are 0.4, 0.8 and 1; a duration of 0
        // or less goes straight to 1.
        float rate = duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
        // Decided before the curve reshapes the rate, since a curve may reach 1 early or not end
        // there.
        bool last = rate >= 1.0f;
        if (useAnimationCurve) rate = animationCurve.Evaluate(rate);
        Step(rate);
        co_await platform::NextFrame();
        if (last) break;
    }
    // Cleared first, so FinishAnimation can start a new animation without stopping the routine it
    // is called from.
    cor = {};
    FinishAnimation();
}

}  // namespace Vornik
