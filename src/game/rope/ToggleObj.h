#pragma once
// A body that can be fixed in place: a fixed one stays put even when its ropes are cut.
#include "game/rope/HangTarget3D.h"

class ToggleObj : public HangTarget3D {
  public:
    PLATFORM_COMPONENT_NAME(ToggleObj)
    bool isFix = false;
    platform::Ref<platform::HingeJoint> myHingeJoint;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void InitState();
    void ReleasedAll() override;
};
