#pragma once
// The look of a controllable actor; a game overrides the hook.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornik {

class ActorModel : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(ActorModel)
    virtual void Init() {}
};

}  // namespace Vornik
