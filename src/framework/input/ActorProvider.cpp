/*
 * Answers an actor's state from the ActorState beside it, and registers the actor components, some
 * of which have no source file of their own.
 */
#include "framework/input/ActorProvider.h"

#include "framework/input/ActorEffect.h"
#include "framework/input/ActorModel.h"
#include "framework/input/ActorMover.h"
#include "platform/core/SceneObject.h"

namespace Vornik {

ActorState::State ActorProvider::MyState() const {
    auto* state = gameObject() ? gameObject()->GetComponent<ActorState>() : nullptr;
    // Without an object or state component the actor reports Ignore, so callers need no null
    // check.
    return state ? state->MyState() : ActorState::State::Ignore;
}

PLATFORM_COMPONENT(ActorProvider)
PLATFORM_COMPONENT(ActorState)
PLATFORM_COMPONENT(ActorMover)
PLATFORM_COMPONENT(ActorModel)
PLATFORM_COMPONENT(ActorEffect)

}  // namespace Vornik
