/*
 * The public functions check their arguments, then start one of the small coroutines below on the
 * given component. Those coroutines take their callbacks by value, because they resume after the
 * caller has returned and a reference would dangle. Tick decides both where in the frame a routine
 * resumes and which clock measures it. Where a check leaves nothing to wait for, any due callback
 * runs inside the call and the returned id is empty.
 */
#include "sdk/device/ComponentExtensions.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Mabble::ComponentExtensions {

using platform::Component;
using platform::Routine;
using platform::RoutineId;
using platform::Time;

namespace {

// Physics has its own clock in Now; Frame and EndOfFrame share the time since start.
enum class Tick { Frame, EndOfFrame, Physics };

platform::WaitAwaiter Next(Tick tick) {
    switch (tick) {
        case Tick::EndOfFrame: return platform::EndOfFrame();
        case Tick::Physics: return platform::NextPhysicsStep();
        default: return platform::NextFrame();
    }
}

// The clock each kind of tick is measured on: physics time advances by the fixed step.
double Now(Tick tick) {
    if (tick == Tick::Physics) return platform::Engine::Current().clock().fixedTime;
    return Time::TimeSinceStart();
}

Routine AfterTick(Tick tick, Action action) {
    co_await Next(tick);
    action();
}

// With frames at 0 or below the loop is skipped and the action runs as soon as the routine does.
Routine AfterFrames(int frames, Action action) {
    for (int i = 0; i < frames; ++i) co_await platform::NextFrame();
    action();
}

Routine AfterSeconds(float seconds, bool realtime, Action action) {
    co_await (realtime ? platform::WaitRealtime(seconds) : platform::Wait(seconds));
    action();
}

// The second wait begins once the first has ended, so the action lands on the first such tick
// after the delay, not at the moment it expires.
Routine AfterSecondsThen(float seconds, Tick tick, Action action) {
    co_await platform::Wait(seconds);
    co_await Next(tick);
    action();
}

Routine Repeatedly(float interval, bool immediate, int times, CountAction action) {
    int n = 0;
    if (immediate) {
        n = 1;
        action(1);
    }
    // The count starts at 1 or more by the time it is used, so -1 is never reached and the loop is
    // endless. With interval 2 and times 3, an immediate start calls at about 0, 2 and 4 seconds,
    // a delayed one at 2, 4 and 6.
    while (n != times) {
        co_await platform::Wait(interval);
        ++n;
        action(n);
    }
}

Routine Forever(Tick tick, TimeAction update) {
    double start = Now(tick);
    for (;;) {
        // The first update comes before any wait and gets a time of about 0. The loop has no exit
        // of its own; it ends when the routine is stopped or its component goes.
        update(static_cast<float>(Now(tick) - start));
        co_await Next(tick);
    }
}

Routine ForSeconds(Tick tick, float seconds, TimeAction update, Action finish) {
    double end = Now(tick) + seconds;
    while (Now(tick) <= end) {
        // Passes the elapsed time, worked out from what remains. For 2 seconds started at 10, end
        // is 12; at 10.5 there is 1.5 left, so update gets 0.5. The max caps the value at the full
        // length if the clock passes end after the loop test. The last update usually falls short
        // of that length, so a final state belongs in finish.
        update(seconds - static_cast<float>(std::max(end - Now(tick), 0.0)));
        co_await Next(tick);
    }
    if (finish) finish();
}

Routine Cycles(float seconds, CycleAction update, std::function<void(int)> finish) {
    int count = 0;
    double cycleStart = Time::TimeSinceStart();
    for (;;) {
        double elapsed = Time::TimeSinceStart() - cycleStart;
        if (elapsed >= seconds) {
            ++count;
            if (finish) finish(count);
            // Moving the start by the cycle length, not to the present time, carries the overshoot
            // over and avoids drift. With 1-second cycles and a frame at 1.02, finish gets 1 and
            // update then gets count 1 and 0.02. At most one cycle closes per frame, so after a
            // long frame the remaining ones close on the frames that follow.
            cycleStart += seconds;
            elapsed = Time::TimeSinceStart() - cycleStart;
        }
        if (update) update(count, static_cast<float>(elapsed));
        co_await platform::NextFrame();
    }
}

// Shared by the three timed variants. A length of 0 or less calls finish before returning and
// never calls update. With no update there is nothing to do per tick, so it becomes a plain delay
// in game time whatever the tick, and with no finish either, nothing starts.
RoutineId DoForSeconds(Component& c, Tick tick, float seconds, TimeAction update, Action finish) {
    if (seconds <= 0) {
        if (finish) finish();
        return {};
    }
    if (!update) return DoAfterSeconds(c, seconds, std::move(finish));
    return c.StartRoutine(ForSeconds(tick, seconds, std::move(update), std::move(finish)));
}

}  // namespace

RoutineId DoOnNextFrame(Component& c, Action action) {
    if (!action) return {};
    return c.StartRoutine(AfterTick(Tick::Frame, std::move(action)));
}
RoutineId DoOnEndOfFrame(Component& c, Action action) {
    if (!action) return {};
    return c.StartRoutine(AfterTick(Tick::EndOfFrame, std::move(action)));
}
RoutineId DoOnNextFixedUpdate(Component& c, Action action) {
    if (!action) return {};
    return c.StartRoutine(AfterTick(Tick::Physics, std::move(action)));
}
RoutineId DoAfterFrames(Component& c, int frames, Action action) {
    if (!action) return {};
    return c.StartRoutine(AfterFrames(frames, std::move(action)));
}

RoutineId DoAfterSeconds(Component& c, float seconds, Action action) {
    if (!action) return {};
    // The action runs inside this call, so it finishes before the caller has the returned id.
    if (seconds <= 0) {
        action();
        return {};
    }
    return c.StartRoutine(AfterSeconds(seconds, false, std::move(action)));
}
RoutineId DoAfterSecondsRealtime(Component& c, float seconds, Action action) {
    if (!action) return {};
    if (seconds <= 0) {
        action();
        return {};
    }
    return c.StartRoutine(AfterSeconds(seconds, true, std::move(action)));
}
RoutineId DoAfterSecondsOnEndOfFrame(Component& c, float seconds, Action action) {
    if (!action) return {};
    // Unlike DoAfterSeconds there is no shortcut for a delay of 0 or less: the action must still
    // wait for its tick, so it never runs inside this call.
    return c.StartRoutine(AfterSecondsThen(seconds, Tick::EndOfFrame, std::move(action)));
}
RoutineId DoAfterSecondsOnFixedUpdate(Component& c, float seconds, Action action) {
    if (!action) return {};
    return c.StartRoutine(AfterSecondsThen(seconds, Tick::Physics, std::move(action)));
}

RoutineId DoRepeatedly(Component& c, float interval, bool immediate, int times, CountAction action) {
    // An interval of 0 or less starts nothing at all, not even the immediate first call.
    if (!action || interval <= 0) return {};
    return c.StartRoutine(Repeatedly(interval, immediate, times, std::move(action)));
}
RoutineId DoRepeatedly(Component& c, float interval, bool immediate, CountAction action) {
    return DoRepeatedly(c, interval, immediate, -1, std::move(action));
}
RoutineId DoRepeatedly(Component& c, float interval, CountAction action) {
    // The shortest form makes its first call at once and repeats without end.
    return DoRepeatedly(c, interval, true, -1, std::move(action));
}

RoutineId DoOnEveryUpdate(Component& c, TimeAction update) {
    if (!update) return {};
    return c.StartRoutine(Forever(Tick::Frame, std::move(update)));
}
RoutineId DoOnEveryUpdate(Component& c, float seconds, TimeAction update, Action finish) {
    return DoForSeconds(c, Tick::Frame, seconds, std::move(update), std::move(finish));
}
RoutineId DoOnEveryEndOfFrame(Component& c, TimeAction update) {
    if (!update) return {};
    return c.StartRoutine(Forever(Tick::EndOfFrame, std::move(update)));
}
RoutineId DoOnEveryEndOfFrame(Component& c, float seconds, TimeAction update, Action finish) {
    return DoForSeconds(c, Tick::EndOfFrame, seconds, std::move(update), std::move(finish));
}
RoutineId DoOnEveryFixedUpdate(Component& c, TimeAction update) {
    if (!update) return {};
    return c.StartRoutine(Forever(Tick::Physics, std::move(update)));
}
RoutineId DoOnEveryFixedUpdate(Component& c, float seconds, TimeAction update, Action finish) {
    return DoForSeconds(c, Tick::Physics, seconds, std::move(update), std::move(finish));
}

RoutineId DoRepeatedlyOnUpdateInSeconds(Component& c, float seconds, CycleAction update,
                                        std::function<void(int)> finish) {
    // With a length of 0 every frame would end a cycle while the cycle start never moved. Both
    // callbacks may be empty, since the routine tests each before calling it.
    if (seconds <= 0) return {};
    return c.StartRoutine(Cycles(seconds, std::move(update), std::move(finish)));
}

}  // namespace Mabble::ComponentExtensions
