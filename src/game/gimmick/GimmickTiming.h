#pragma once
// How long a stage's timed gimmicks take to come round again (a cannon's round of shots, a slider's
// trip there and back, a glove's punch): what a player waits through to catch the right moment.
namespace platform {
class SceneObject;
}

namespace GimmickTiming {
// Seconds of the slowest cycle among the gimmicks under `stage`; 0 when none of them keeps time.
float LongestCycle(platform::SceneObject* stage);
}  // namespace GimmickTiming
