#pragma once
// Turns the device's pause, resume, quit and orientation signals into the SDK's events: a resume
// says how long the game was away, an orientation change says the new orientation. It survives
// scene loads; a second detector placed in a scene removes itself.
#include <chrono>
#include <functional>

#include "platform/core/Event.h"
#include "platform/device/ApplicationEvents.h"
#include "sdk/device/SingletonComponent.h"
#include "sdk/storage/LocalDateTime.h"

namespace Mabble {

class ApplicationStatusDetector : public SingletonComponent<ApplicationStatusDetector> {
  public:
    PLATFORM_COMPONENT_NAME(ApplicationStatusDetector)
    static constexpr const char* SingletonName = "ApplicationStatusDetector";
    static constexpr float PollInterval = 0.1f;

    platform::Event<> OnSuspend;
    platform::Event<std::chrono::seconds> OnResume;
    platform::Event<> OnQuit;
    platform::Event<platform::DeviceOrientation> OnChangeOrientation;

    // True when at least two of the four auto-rotation permissions are on.
    static bool IsOrientationRotatable();
    static bool HasNetworkConnection();

    // The engine's pause signal (true: paused) and quit signal.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    bool IsSuspended() const { return isSuspended; }
    LocalDateTime SuspendedDateTime() const { return suspendedDateTime; }
    bool IsWatchingOrientation() const { return watchingOrientation_; }

    // The local clock; tests move it.
    std::function<LocalDateTime()> now = &LocalDateTime::Now;

    // The engine may end without destroy hooks: the signal handlers go with the component itself.
    ~ApplicationStatusDetector() override;

  protected:
    void AwakeValidly() override;

  private:
    platform::Routine WatchOrientation();
    static bool IsUsable(platform::DeviceOrientation o);

    LocalDateTime suspendedDateTime;
    bool isSuspended = false;
    bool watchingOrientation_ = false;
    platform::Event<bool>::Id pauseHandler_ = 0;
    platform::Event<>::Id quitHandler_ = 0;
};

}  // namespace Mabble
