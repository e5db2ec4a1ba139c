#pragma once
// A camera function that animates over a duration of real time: a rate from 0 to 1 (shaped by
// the curve when one is used) drives each step, and FinishAnimation follows the last step.
#include "framework/camera/CameraFunction.h"
#include "platform/core/Curve.h"
#include "platform/core/Routine.h"

namespace Vornik {

class CameraAnimationFunction : public CameraFunction {
  public:
    PLATFORM_COMPONENT_NAME(CameraAnimationFunction)

    void Fields(platform::FieldVisitor& v) override;
    void StopAction() override;
    virtual void FinishAnimation() {}

    bool IsAnimating() const { return static_cast<bool>(cor); }

    bool useAnimationCurve = false;
    platform::AnimationCurve animationCurve;

  protected:
    // Stops the running animation and starts a new one over `duration` calling Step(rate).
    void Animate(float duration);
    virtual void Step(float rate) { (void)rate; }

    platform::RoutineId cor;

  private:
    platform::Routine Animation(float duration);
};

}  // namespace Vornik
