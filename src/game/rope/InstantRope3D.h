#pragma once
// A rope that builds itself when first enabled.
#include "game/rope/Rope3D.h"

class InstantRope3D : public Rope3D {
  public:
    PLATFORM_COMPONENT_NAME(InstantRope3D)
    void OnEnable() override;

  private:
    bool built_ = false;
};
