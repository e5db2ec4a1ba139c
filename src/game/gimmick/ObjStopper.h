#pragma once
// Holds every body under it still (no gravity, kinematic) until its stage becomes live.
#include <vector>

#include "game/stage/IBaseGimmick.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

class ObjStopper : public platform::Component, public IBaseGimmick {
  public:
    PLATFORM_COMPONENT_NAME(ObjStopper)
    void OnCreate() override;
    void Active() override;
    void FinishGimmick() override {}

    std::vector<platform::Ref<platform::Rigidbody>> rbList;
};
