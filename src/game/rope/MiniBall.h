#pragma once
// A small ball: smaller hit effects and no camera shake.
#include "game/rope/Ball.h"

class MiniBall : public Ball {
  public:
    PLATFORM_COMPONENT_NAME(MiniBall)
    void OnCollideToBlock(const platform::Collision& coll) override;
    void OnCollideToTarget(const platform::Collision& coll) override;
};
