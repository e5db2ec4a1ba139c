#include "ui/parts/UiTween.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace Vornik {

namespace {

platform::Routine Drive(float duration, UiTween::Step step, std::function<void()> onFinish,
                        std::shared_ptr<bool> running) {
    // Marks the tween ended however its routine ends (finished, stopped, object deactivated).
    struct Guard {
        std::shared_ptr<bool> running;
        ~Guard() { *running = false; }
    } guard{running};
    float timer = 0.0f;
    float rate = 0.0f;
    do {
        timer += platform::Time::DeltaTime();
        rate = std::clamp(timer / duration, 0.0f, 1.0f);
        step(rate);
        co_await platform::NextFrame();
    } while (rate < 1.0f);
    // Ended before the action runs: an action that starts a new tween on this channel must not stop
    // the routine it is running in.
    *running = false;
    if (onFinish) onFinish();
}

}  // namespace

platform::WaitAwaiter TweenHandle::Wait() const {
    std::shared_ptr<State> state = state_;
    return platform::WaitUntil([state] { return !state || !state->running; });
}

TweenHandle UiTween::Start(platform::Component& owner, TweenHandle& channel, float duration, Step step,
                           std::function<void()> onFinish) {
    Stop(channel);
    if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy()) return channel;
    TweenHandle h;
    h.owner_ = platform::Ref<platform::Component>(&owner);
    h.state_ = std::make_shared<TweenHandle::State>();
    // The routine shares the flag through an aliasing pointer, so the handle sees it change.
    std::shared_ptr<bool> running(h.state_, &h.state_->running);
    channel = h;  // stored before the first step, which may already start another tween
    TweenHandle& slot = channel;
    platform::RoutineId id =
        owner.StartRoutine(Drive(duration, std::move(step), std::move(onFinish), running));
    if (slot.state_ == h.state_) slot.id_ = id;
    h.id_ = id;
    return h;
}

void UiTween::Stop(TweenHandle& channel) {
    if (channel.IsRunning()) {
        if (platform::Component* owner = channel.owner_.get()) owner->StopRoutine(channel.id_);
        channel.state_->running = false;
    }
    channel = TweenHandle();
}

float UiTween::Evaluate(const platform::AnimationCurve* curve, float rate) {
    if (!curve || curve->keys.empty()) return rate;
    return curve->Evaluate(rate);
}

}  // namespace Vornik
