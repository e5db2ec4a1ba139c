#pragma once
// A rope that builds itself when first enabled, with both end nodes let through other ropes.
#include "game/rope/Rope3D.h"

class BothObjRope : public Rope3D {
  public:
    PLATFORM_COMPONENT_NAME(BothObjRope)
    void OnEnable() override;
    void PrepareRope();

  private:
    bool prepared_ = false;
};
