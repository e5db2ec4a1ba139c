#pragma once
// Shakes the camera: each step moves it by a random offset whose size falls linearly to zero
// over the duration in game time, after taking back the previous step's offset, so the camera
// ends where it was however shakes overlap. PlayAction(size, duration).
#include <glm/glm.hpp>

#include "framework/camera/CameraAnimationFunction.h"
#include "framework/time/Xorshift.h"

namespace Vornik {

class Shake : public CameraAnimationFunction {
  public:
    PLATFORM_COMPONENT_NAME(Shake)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    using CameraAnimationFunction::PlayAction;
    void PlayAction(const std::vector<float>& conditions) override;
    // The last offset stays applied until the next step: a stopped shake is taken back too.
    void StopAction() override;

    bool IsShaking() const { return isShaking; }
    glm::vec3 PrevShake() const { return prevShake; }

    glm::vec3 prevShake{0.0f};
    float shakeSize = 0.0f;
    bool isShaking = false;
    float shakeFinishTime = 0.0f;
    float shakeDuration = 0.0f;

  protected:
    void Step(float rate) override;
    void FinishAnimation() override;

  private:
    glm::vec3 Offset();
    // A fixed seed keeps runs reproducible.
    Xorshift random{88675123u};
};

}  // namespace Vornik
