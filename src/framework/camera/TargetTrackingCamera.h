#pragma once
// A tracker on the camera: the provider drives it, and it stops following at the goal.
#include "framework/camera/TargetTracker.h"
#include "platform/core/Event.h"

namespace Vornik {

class ActorState;

class TargetTrackingCamera : public TargetTracker {
  public:
    PLATFORM_COMPONENT_NAME(TargetTrackingCamera)

    void Fields(platform::FieldVisitor& v) override;
    void OnEnable() override;

    glm::vec3 diffPos{0.0f};
    platform::Ref<ActorState> playerProvider;

  private:
    bool registered = false;
};

}  // namespace Vornik
