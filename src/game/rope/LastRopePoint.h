#pragma once
// Keeps a rope swinging for ever: the last node is pushed along its own motion every step.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

class LastRopePoint : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(LastRopePoint)
    platform::Ref<platform::Rigidbody> myRb;
    int power = 65;

    void ChangePower(int p) { power = p; }
    void Fields(platform::FieldVisitor& v) override { v("power", power); }
    void OnCreate() override;
    void OnFixedUpdate() override;
};
