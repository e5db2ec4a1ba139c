#pragma once
// Marks the visual model of a balloon: the colliders under it are the balloon's, which is how the
// wind tells a balloon from the bodies it must leave alone.
#include "platform/core/Component.h"

class BalloonModel : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(BalloonModel)
};
