#pragma once
// The stage backdrop: takes the environment's background material when a level is built.
#include "platform/core/Component.h"

namespace Vornik {

class Background : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Background)
    void Init() { UpdateBackground(); }
    void UpdateBackground();
};

}  // namespace Vornik
