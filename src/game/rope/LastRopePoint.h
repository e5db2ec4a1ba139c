#pragma once
// Keeps a rope swinging for ever: the last node is pushed along its own motion every step, but
// only while the swing is lower than the one it was built with, so it never climbs past its start.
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

  private:
    // The height the node was built at: a swing with as much energy as a release from there
    // turns back at the same height on the other side.
    float startHeight = 0.0f;
};
