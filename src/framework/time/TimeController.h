#pragma once
// Sets and fades the engine's global time scale (slow motion and its recovery). Fades run on real
// time, so they take as long whatever the scale they pass through.
#include <functional>

#include "framework/core/SingletonComponent.h"
#include "platform/core/Curve.h"
#include "platform/core/Fields.h"
#include "platform/core/Routine.h"

namespace Vornik {

class TimeController : public SingletonComponent<TimeController> {
  public:
    PLATFORM_COMPONENT_NAME(TimeController)
    static constexpr float kMinTimeScale = 0.01f;

    float baseTimeScale = 1.0f;
    platform::AnimationCurve fadeCurve;  // linear when it has no keys

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    void ResetTimeScale();
    // Stops a fade under way; its onFinish never runs.
    void UpdateTimeScale(float scale);
    void SyncTimeScale();
    void SlowTimeScale(float decrement);
    void RapidTimeScale(float increment);
    void FadeTimer(float endTimeScale, float duration, std::function<void()> onFinish = nullptr);
    void FadeTimer(float startTimeScale, float endTimeScale, float duration,
                   std::function<void()> onFinish = nullptr);

    float CurrentTimeScale() const { return currentTimeScale; }

  private:
    void Apply();
    platform::Routine Fade(float duration, std::function<void()> onFinish);

    float currentTimeScale = 1.0f;
    platform::RoutineId cor;
    float startScale = 1.0f, endScale = 1.0f;
};

}  // namespace Vornik
