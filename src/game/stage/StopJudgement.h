#pragma once
// Added to a released body: watches it every frame and reports to the stage once it has come to
// rest on a block, then removes itself.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

class StopJudgement : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(StopJudgement)

    static constexpr float kStopSpeed = 1.5f;
    static constexpr float kBonusStopDistance = 0.025f;

    void Act(float r);
    void Delete();
    float Radius() const { return radius; }

  private:
    platform::Routine Judge();

    float radius = 1.8f;
    platform::Ref<platform::Rigidbody> myRb;
};

// A trigger volume at the bottom of the play area: a ball entering it is out of play.
class FrameOutJudgment : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(FrameOutJudgment)
    void OnTriggerEnter(platform::Collider* other) override;
};

// A trigger volume that offers the retry button at once when a tracked body enters it.
class RetryTrigger : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(RetryTrigger)
    void OnTriggerEnter(platform::Collider* other) override;
};
