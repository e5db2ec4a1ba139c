#pragma once
// A queue of actions that any thread may fill and one thread drains. The drain takes no lock when
// nothing is queued, which is every frame of a normal game, and reuses its copy list.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {
class Component;
}

namespace Mabble {

class ActionContainer {
  public:
    using Action = std::function<void()>;
    using RoutineFactory = std::function<platform::Routine()>;

    // `behaviour` starts the queued routines; it may be null for a container of plain actions.
    explicit ActionContainer(platform::Component* behaviour = nullptr) : behaviour_(behaviour) {}

    void Add(Action action);
    // Queues the start of a routine on the container's component.
    void AddRoutine(RoutineFactory routine);

    // Runs everything queued before this call, in the order added. Actions added meanwhile wait for
    // the next drain. An action that throws stops the drain (logged); the rest of that drain is dropped.
    void Invoke();

    bool HasActions() const { return hasActions_.load(std::memory_order_acquire); }
    // Drops everything queued (the container's object is going away).
    void Clear();
    // Moves the queued actions of `other` behind this one's.
    void Adopt(ActionContainer& other);

  private:
    platform::Component* behaviour_;
    std::atomic<bool> hasActions_{false};
    std::mutex lock_;
    std::vector<Action> actions_;
    std::vector<Action> copied_;  // used by the draining thread only
};

}  // namespace Mabble
