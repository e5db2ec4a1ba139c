#pragma once
// The overlay's tween driver. A tween moves one channel of an element (position, scale, rotation,
// colour, fill, ...) from a start to an end value over a duration:
//   - the first step runs at once, inside the starting call: timer += the frame's scaled time,
//     rate = clamp(timer / duration, 0, 1), step(rate); then it waits a frame;
//   - each following frame it steps again while rate < 1; once rate has reached 1 it runs the
//     completion action (so one frame after the end value was applied) and ends.
// A new tween on a channel stops the running one, whose completion action then never runs; so
// does deactivating the element's object. Time is the game's scaled frame time.
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Vornik {

// A started tween, for stopping it or waiting until it has ended.
class TweenHandle {
  public:
    TweenHandle() = default;
    // Still stepping or about to run its completion action.
    bool IsRunning() const { return state_ && state_->running; }
    explicit operator bool() const { return IsRunning(); }
    // For routines: co_await handle.Wait() resumes in the first frame after the tween has ended.
    platform::WaitAwaiter Wait() const;

  private:
    friend class UiTween;
    struct State {
        bool running = true;
    };
    platform::Ref<platform::Component> owner_;
    platform::RoutineId id_;
    std::shared_ptr<State> state_;
};

class UiTween {
  public:
    using Step = std::function<void(float rate)>;

    // Stops the tween in `channel` and starts a new one there. Nothing starts on an inactive object.
    static TweenHandle Start(platform::Component& owner, TweenHandle& channel, float duration, Step step,
                             std::function<void()> onFinish = nullptr);
    // Stops a running tween; its completion action is dropped.
    static void Stop(TweenHandle& channel);

    // Lerp with its parameter clamped to 0..1, so curves that overshoot stop at the end points.
    template <class T>
    static T Lerp(const T& a, const T& b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    // A curve's value at rate; the rate itself for a curve without keys (linear 0 to 1).
    static float Evaluate(const platform::AnimationCurve* curve, float rate);
};

// The shortest durations the tweens accept.
inline constexpr float kMinTweenDuration = 0.001f;
inline constexpr float kMinFillTweenDuration = 0.01f;

}  // namespace Vornik
