#pragma once
// A rope that swings for ever with a designer-set push.
#include "game/rope/Rope3D.h"

class AutoSwingRope3D : public Rope3D {
  public:
    PLATFORM_COMPONENT_NAME(AutoSwingRope3D)
    int swingPower = 65;
    void Fields(platform::FieldVisitor& v) override;

  protected:
    void OnAddedLastRopePoint(LastRopePoint& last) override;
};
