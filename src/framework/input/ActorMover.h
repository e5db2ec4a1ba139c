#pragma once
// Moves a controllable actor from the player's operation; a game overrides the hooks.
#include <glm/glm.hpp>

#include "framework/input/TouchInfo.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornik {

class ActorMover : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(ActorMover)
    virtual void Init() {}
    virtual void Deactivate() {}
    virtual void Reactivate() {}
    virtual void UpdateUpdateOperationState(TouchInfo /*touchInfo*/, glm::vec2 /*normalizedDistanceToDrag*/,
                                            glm::vec2 /*normalizedDistanceToPrevTapPos*/,
                                            float /*touchTime*/) {}
};

}  // namespace Vornik
