#pragma once
// The controllable actor that the operation observer feeds; a game overrides the hooks.
#include <glm/glm.hpp>

#include "framework/input/ActorState.h"
#include "framework/input/TouchInfo.h"

namespace Vornik {

class ActorProvider : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(ActorProvider)

    // The state kept by the ActorState beside this provider (Ignore when there is none).
    ActorState::State MyState() const;

    virtual void Init() {}
    virtual void OnCollideEnter(platform::SceneObject* /*other*/) {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Reactivate() {}
    virtual void UpdateOperationState(TouchInfo /*touchInfo*/, glm::vec2 /*normalizedDistanceToDrag*/,
                                      glm::vec2 /*normalizedDistanceToPrevTapPos*/, float /*touchTime*/) {}
};

}  // namespace Vornik
