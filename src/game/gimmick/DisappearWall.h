#pragma once
// A wall that vanishes when its switch is touched.
#include "game/gimmick/BaseSwitchTarget.h"

class DisappearWall : public BaseSwitchTarget {
  public:
    PLATFORM_COMPONENT_NAME(DisappearWall)
    void PlayAnimation() override;
};
