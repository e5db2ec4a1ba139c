#pragma once
// Timed helpers on a component: run something later, repeatedly, or every frame for a while. Each
// starts a routine owned by the component (so it ends with the component) and returns its id, or an
// empty id when nothing needed starting.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Mabble::ComponentExtensions {

using Action = std::function<void()>;
using CountAction = std::function<void(int)>;
using TimeAction = std::function<void(float)>;
using CycleAction = std::function<void(int, float)>;

platform::RoutineId DoOnNextFrame(platform::Component& c, Action action);
platform::RoutineId DoOnEndOfFrame(platform::Component& c, Action action);
platform::RoutineId DoOnNextFixedUpdate(platform::Component& c, Action action);
platform::RoutineId DoAfterFrames(platform::Component& c, int frames, Action action);
// seconds <= 0 runs the action at once and starts nothing.
platform::RoutineId DoAfterSeconds(platform::Component& c, float seconds, Action action);
platform::RoutineId DoAfterSecondsOnEndOfFrame(platform::Component& c, float seconds, Action action);
platform::RoutineId DoAfterSecondsOnFixedUpdate(platform::Component& c, float seconds, Action action);
platform::RoutineId DoAfterSecondsRealtime(platform::Component& c, float seconds, Action action);

// action(n) with a running count: at once with n = 1 when `immediate`, then after every `interval`
// of game time until n reaches `times` (-1: forever).
platform::RoutineId DoRepeatedly(platform::Component& c, float interval, bool immediate, int times,
                                 CountAction action);
platform::RoutineId DoRepeatedly(platform::Component& c, float interval, bool immediate, CountAction action);
platform::RoutineId DoRepeatedly(platform::Component& c, float interval, CountAction action);

// update(t) every frame with the game time since the start; forever, or for `seconds` and then finish.
platform::RoutineId DoOnEveryUpdate(platform::Component& c, TimeAction update);
platform::RoutineId DoOnEveryUpdate(platform::Component& c, float seconds, TimeAction update, Action finish = {});
platform::RoutineId DoOnEveryEndOfFrame(platform::Component& c, TimeAction update);
platform::RoutineId DoOnEveryEndOfFrame(platform::Component& c, float seconds, TimeAction update,
                                        Action finish = {});
// At each physics step, measured in physics time.
platform::RoutineId DoOnEveryFixedUpdate(platform::Component& c, TimeAction update);
platform::RoutineId DoOnEveryFixedUpdate(platform::Component& c, float seconds, TimeAction update,
                                         Action finish = {});
// Endless cycles of `seconds`: update(count, elapsed) every frame, finish(count) as each cycle ends.
platform::RoutineId DoRepeatedlyOnUpdateInSeconds(platform::Component& c, float seconds, CycleAction update,
                                                  std::function<void(int)> finish = {});

}  // namespace Mabble::ComponentExtensions
