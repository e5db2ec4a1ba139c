#pragma once
// A platform that shuttles between its start and a point `distance` along `slideVec`, turning back
// at each end without drifting (the overshoot is carried into the way back).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

class SliderObj : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(SliderObj)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnUpdate() override;
    void Slide(float dt);
    // Seconds of one way: what a player (or the solver) waits for the platform to come back.
    float OneWaySeconds() const { return slideSpeed > 0.0f ? distance / slideSpeed : 0.0f; }

    float slideSpeed = 10.0f;
    glm::vec3 slideVec{1.0f, 0.0f, 0.0f};
    float distance = 0.0f;
    float currentDistance = 0.0f;
    bool canSlide = true;

  private:
    platform::Ref<platform::Rigidbody> myRb;
    // Where the platform is headed this frame: several frames may pass between physics steps, and
    // each must add its own share of the way.
    glm::vec3 slidePos{0.0f};
};
