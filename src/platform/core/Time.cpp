/*
 * Reads and sets the clock of whichever engine is current, looked up afresh on each call, so no
 * time state is kept here.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace platform {

float Time::DeltaTime() {
    auto& c = Engine::Current().clock();
    // Inside a physics step the result is 0.02, whatever the time scale is.
    return c.inFixedStep ? kFixedDeltaTime : c.deltaTime;
}
float Time::UnscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
double Time::TimeSinceStart() { return Engine::Current().clock().time; }
double Time::UnscaledTime() { return Engine::Current().clock().unscaledTime; }
float Time::TimeScale() { return Engine::Current().clock().timeScale; }
// A negative scale such as -0.5 is stored as 0.
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = scale < 0 ? 0 : scale; }
long Time::FrameCount() { return Engine::Current().clock().frameCount; }
int Time::TargetFrameRate() { return Engine::Current().clock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().clock().targetFrameRate = fps; }
bool Time::InFixedStep() { return Engine::Current().clock().inFixedStep; }

}  // namespace platform
