#pragma once
// Marks the rope that holds a cage's prisoner; no behaviour of its own.
#include "platform/core/Component.h"

class CageRope : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(CageRope)
};
