#pragma once
// Game clock of the current engine. Game time follows the time scale; unscaled time does not.
// In a physics step, DeltaTime() is the fixed step.

namespace platform {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float DeltaTime();          // scaled seconds of this frame (fixed step inside physics)
    static float UnscaledDeltaTime();  // real seconds of this frame
    static double TimeSinceStart();    // scaled seconds since the engine started
    static double UnscaledTime();      // real seconds since the engine started
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    static float TimeScale();
    static void SetTimeScale(float scale);
    static long FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool InFixedStep();
};

}  // namespace platform
