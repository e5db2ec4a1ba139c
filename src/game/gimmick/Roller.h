#pragma once
// A wheel that turns for ever about its own z axis (clockwise seen by the player for a positive speed).
#include "platform/core/Component.h"

class Roller : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Roller)
    void Fields(platform::FieldVisitor& v) override { v("rollSpeed", rollSpeed); }
    void OnUpdate() override;
    int rollSpeed = 10;  // degrees per second
};
