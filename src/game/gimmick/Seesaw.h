#pragma once
// Marks a seesaw's plank; no behaviour of its own.
#include "platform/core/Component.h"

class Seesaw : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Seesaw)
};
