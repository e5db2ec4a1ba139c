#pragma once
// Step routines: C++20 coroutines owned by a component and advanced by the scene.
//
//   platform::Routine Blink() {
//       co_await platform::Wait(0.75f);        // game time
//       co_await platform::WaitRealtime(1.0f); // ignores the time scale
//       co_await platform::NextFrame();
//       co_await platform::NextPhysicsStep();
//       co_await platform::EndOfFrame();
//       co_await OtherRoutine();               // runs the other routine to its end
//   }
//   StartRoutine(Blink());
//
// A routine runs up to its first wait when started. It ends when it returns, when it is stopped,
// when its component's object is deactivated or destroyed, and on a scene load.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

enum class WaitKind { None, NextFrame, GameTime, RealTime, PhysicsStep, EndOfFrame, Child, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    long frame = 0;  // frame in which the wait began
    std::coroutine_handle<> child;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        bool done = false;
        std::coroutine_handle<> parent;  // routine waiting on this one, if any
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it (from inside another routine) until it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

WaitAwaiter Wait(float seconds);          // game time
WaitAwaiter WaitRealtime(float seconds);  // unscaled time
WaitAwaiter NextFrame();
WaitAwaiter NextPhysicsStep();
WaitAwaiter EndOfFrame();
WaitAwaiter WaitUntil(std::function<bool()> predicate);  // checked once per frame

// Id of a started routine, for StopRoutine.
struct RoutineId {
    long value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace platform
