/*
 * Holds one current time scale and hands it to the engine through Apply after each change, be it a
 * direct set, a step or a frame of a fade. cor identifies the running fade; a new fade or
 * UpdateTimeScale stops it first, so two fades never compete.
 */
#include "framework/time/TimeController.h"

#include <algorithm>

#include "framework/core/GameStructure.h"
#include "platform/core/Time.h"

namespace Vornik {

PLATFORM_COMPONENT(TimeController)

void TimeController::Fields(platform::FieldVisitor& v) {
    v("baseTimeScale", baseTimeScale);
    v("fadeCurve", fadeCurve);
}

void TimeController::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Common);
    currentTimeScale = baseTimeScale;
    Apply();
}

void TimeController::Apply() {
    platform::Time::SetTimeScale(currentTimeScale);
}

void TimeController::ResetTimeScale() {
    currentTimeScale = baseTimeScale;
    Apply();
}

void TimeController::UpdateTimeScale(float scale) {
    currentTimeScale = scale;
    StopRoutine(cor);
    cor = {};
    Apply();
}

void TimeController::SyncTimeScale() {
    Apply();
}

void TimeController::SlowTimeScale(float decrement) {
    // The floor keeps the scale above zero: 0.3 less 0.5 gives 0.01.
    currentTimeScale = std::max(currentTimeScale - decrement, kMinTimeScale);
    Apply();
}

void TimeController::RapidTimeScale(float increment) {
    currentTimeScale += increment;
    Apply();
}

void TimeController::FadeTimer(float endTimeScale, float duration, std::function<void()> onFinish) {
    FadeTimer(currentTimeScale, endTimeScale, duration, std::move(onFinish));
}

void TimeController::FadeTimer(float startTimeScale, float endTimeScale, float duration,
                               std::function<void()> onFinish) {
    startScale = startTimeScale;
    endScale = endTimeScale;
    StopRoutine(cor);
    cor = StartRoutine(Fade(duration, std::move(onFinish)));
}

platform::Routine TimeController::Fade(float duration, std::function<void()> onFinish) {
    float timer = 0.0f;
    for (;;) {
        timer += platform::Time::UnscaledDeltaTime();
        // A duration of zero or less gives rate 1 at once, so the fade jumps to its end scale.
        float rate = duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
        if (!fadeCurve.keys.empty()) rate = fadeCurve.Evaluate(rate);
        // Computed from the stored end points, not from the current scale, so a step made during a
        // fade lasts only until the next frame.
        currentTimeScale = startScale + (endScale - startScale) * rate;
        Apply();
        // Noted before the wait, so the last scale holds until the next frame before onFinish
        // runs.
        bool done = rate >= 1.0f;
        co_await platform::NextFrame();
        if (done) break;
    }
    if (onFinish) onFinish();
}

}  // namespace Vornik
