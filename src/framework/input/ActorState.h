/*
 * Holds the one value that gates player input. PlayerOperationObserver keeps polling the pointer
 * only while this reads Operational, so Ignore and Goal both silence its per-frame updates.
 */
#pragma once
// Whether a controllable actor takes the player's operation.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace Vornik {

class ActorState : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(ActorState)
    enum class State : int { Ignore = 0, Operational = 1, Goal = 2 };

    // Starts closed: no drag is followed until Fields or game code sets Operational.
    State myState = State::Ignore;
    State MyState() const { return myState; }

    void Fields(platform::FieldVisitor& v) override { v("myState", myState); }

    virtual void Init() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Reactivate() {}
};

}  // namespace Vornik

template <>
struct platform::EnumNames<Vornik::ActorState::State> {
    // A state added to the enum needs its own pair here to have a name.
    static inline const std::vector<std::pair<Vornik::ActorState::State, const char*>> names{
        {Vornik::ActorState::State::Ignore, "Ignore"},
        {Vornik::ActorState::State::Operational, "Operational"},
        {Vornik::ActorState::State::Goal, "Goal"}};
};
