#pragma once
// What a switch acts on: each kind shows its own reaction in PlayAnimation().
#include "framework/placement/MapObject.h"

class BaseSwitchTarget : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(BaseSwitchTarget)
    void Action() { PlayAnimation(); }
    virtual void PlayAnimation() {}
};
