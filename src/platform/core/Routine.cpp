/*
 * Records on a suspended coroutine's promise what it waits for; the scene reads that record to
 * decide when to resume it. The factory functions store a duration, which becomes a deadline when
 * the wait is awaited.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace platform {

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    // The child's handle passes from the Routine to the parent's wait record, which then owns it.
    // A child that ends without waiting is destroyed here, and false lets the parent go on without
    // suspending.
    Handle child = Release();
    child.promise().parent = parent;
    child.resume();  // a routine runs up to its first wait at once
    if (child.done()) {
        child.destroy();
        return false;
    }
    parent.promise().wait = WaitState{WaitKind::Child, 0.0, Time::FrameCount(), child, {}};
    return true;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    state.frame = Time::FrameCount();
    // Until now `until` held a duration: Wait(2) awaited at time 10 ends at 12.
    if (state.kind == WaitKind::GameTime) state.until += Time::TimeSinceStart();
    if (state.kind == WaitKind::RealTime) state.until += Time::UnscaledTime();
    h.promise().wait = std::move(state);
}

WaitAwaiter Wait(float seconds) { return {WaitState{WaitKind::GameTime, seconds, 0, {}, {}}}; }
WaitAwaiter WaitRealtime(float seconds) { return {WaitState{WaitKind::RealTime, seconds, 0, {}, {}}}; }
WaitAwaiter NextFrame() { return {WaitState{WaitKind::NextFrame, 0, 0, {}, {}}}; }
WaitAwaiter NextPhysicsStep() { return {WaitState{WaitKind::PhysicsStep, 0, 0, {}, {}}}; }
WaitAwaiter EndOfFrame() { return {WaitState{WaitKind::EndOfFrame, 0, 0, {}, {}}}; }
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitState{WaitKind::Until, 0, 0, {}, std::move(predicate)}};
}

}  // namespace platform
