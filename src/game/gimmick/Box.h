#pragma once
// A loose crate that explosions and punches can shove about.
#include "game/stage/StageObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

class Box : public StageObject {
  public:
    PLATFORM_COMPONENT_NAME(Box)
    void OnCreate() override;
    // A velocity change; the crate is never a tracked ball, so the stop-judgement flags do nothing.
    void Push(const glm::vec3& direction, float power, bool addStopJudgement, bool eraseStopJudgement) override;

  private:
    platform::Ref<platform::Rigidbody> myRb;
};
