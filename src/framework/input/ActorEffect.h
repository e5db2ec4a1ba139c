#pragma once
// The effects of a controllable actor; a game overrides the hook.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornik {

class ActorEffect : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(ActorEffect)
    virtual void Init() {}
};

}  // namespace Vornik
