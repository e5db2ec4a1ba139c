#pragma once
// A rope drawn by the rotating renderer; it builds itself when first enabled.
#include "game/rope/Rope3D.h"

class DirectRope3D : public Rope3D {
  public:
    PLATFORM_COMPONENT_NAME(DirectRope3D)
    void OnEnable() override;

  private:
    bool built_ = false;
};
