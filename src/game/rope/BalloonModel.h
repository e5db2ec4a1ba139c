#pragma once
// The balloon's look, placed on the balloon when it is created. It also marks the balloon: the
// colliders under it are the balloon's, which is how the wind tells a balloon from the bodies it
// must leave alone.
#include "framework/placement/MapObject.h"
#include "platform/core/ComponentRegistry.h"

class BalloonModel : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(BalloonModel)
    void OnEnable() override;
    void UpdateColor();
};
