/*
 * Carries work from any thread to the one that calls Invoke. Producers append under the lock and
 * raise an atomic flag; the draining thread tests that flag, swaps the queue out under the lock
 * and runs the actions with the lock released. The flag changes only while the lock is held, so it
 * agrees with whether the queue is empty.
 */
#include "sdk/device/ActionContainer.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace Mabble {

void ActionContainer::Add(Action action) {
    if (!action) return;
    std::lock_guard<std::mutex> guard(lock_);
    actions_.push_back(std::move(action));
    hasActions_.store(true, std::memory_order_release);
}

void ActionContainer::AddRoutine(RoutineFactory routine) {
    if (!routine) return;
    platform::Component* behaviour = behaviour_;
    // The factory is called during the drain, not here, so the routine is both created and started
    // on the draining thread.
    Add([behaviour, routine = std::move(routine)] {
        if (behaviour) behaviour->StartRoutine(routine());
    });
}

void ActionContainer::Invoke() {
    if (!hasActions_.load(std::memory_order_acquire)) return;
    copied_.clear();
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Because the actions run from the swapped-out list, one of them may call Add without
        // deadlocking or disturbing the loop.
        copied_.swap(actions_);
        hasActions_.store(false, std::memory_order_release);
    }
    try {
        for (auto& action : copied_) action();
    } catch (const std::exception& e) {
        platform::Log::Errorf("MainThreadActionContainer: a queued action failed ({}); the rest of this drain "
                              "is dropped",
                              e.what());
    }
    copied_.clear();
}

void ActionContainer::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    actions_.clear();
    hasActions_.store(false, std::memory_order_release);
}

void ActionContainer::Adopt(ActionContainer& other) {
    if (&other == this) return;
    // Passing through a local list means the two locks are never held together, so two containers
    // adopting from each other cannot deadlock.
    std::vector<Action> taken;
    {
        std::lock_guard<std::mutex> guard(other.lock_);
        taken.swap(other.actions_);
        other.hasActions_.store(false, std::memory_order_release);
    }
    if (taken.empty()) return;
    std::lock_guard<std::mutex> guard(lock_);
    for (auto& a : taken) actions_.push_back(std::move(a));
    hasActions_.store(true, std::memory_order_release);
}

}  // namespace Mabble
