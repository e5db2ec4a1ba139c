/*
 * Listens to the engine's pause and quit signals from awake until destruction and raises them
 * again as its own events. The start of a suspension is remembered so that the matching resume can
 * report a duration. Orientation is polled by a routine instead, which runs only if rotation was
 * possible at awake. The signal handlers capture this object, so the destructor has to remove
 * them.
 */
#include "sdk/device/ApplicationStatusDetector.h"

#include "platform/core/Trace.h"

namespace Mabble {

PLATFORM_COMPONENT(ApplicationStatusDetector)

using platform::ApplicationEvents;
using platform::DeviceOrientation;

bool ApplicationStatusDetector::IsOrientationRotatable() {
    const platform::AutoRotation& r = ApplicationEvents::Rotation();
    int allowed = int(r.portrait) + int(r.portraitUpsideDown) + int(r.landscapeLeft) + int(r.landscapeRight);
    return allowed >= 2;
}

bool ApplicationStatusDetector::HasNetworkConnection() {
    return ApplicationEvents::InternetReachable();
}

void ApplicationStatusDetector::AwakeValidly() {
    DontDestroyOnLoad();
    // The ids are kept for the destructor, where 0 stands for a handler that was not added.
    pauseHandler_ = ApplicationEvents::OnPause().Add([this](bool paused) { OnApplicationPause(paused); });
    quitHandler_ = ApplicationEvents::OnQuit().Add([this] { OnApplicationQuit(); });
    // The permissions are read once, here: turning rotation on or off later neither starts nor
    // stops the watch.
    if (IsOrientationRotatable()) {
        watchingOrientation_ = true;
        StartRoutine(WatchOrientation());
    }
}

ApplicationStatusDetector::~ApplicationStatusDetector() {
    if (pauseHandler_) ApplicationEvents::OnPause().Remove(pauseHandler_);
    if (quitHandler_) ApplicationEvents::OnQuit().Remove(quitHandler_);
    pauseHandler_ = quitHandler_ = 0;
}

void ApplicationStatusDetector::OnApplicationPause(bool paused) {
    if (paused) {
        // A repeated pause signal keeps the first time stamp and raises nothing, so each
        // suspension gives one OnSuspend. In the same way, a resume without a pause before it is
        // ignored.
        if (isSuspended) return;
        isSuspended = true;
        suspendedDateTime = now();
        platform::Trace::Write("app_status", {{"status", "pause"}});
        OnSuspend.Raise();
        return;
    }
    if (!isSuspended) return;
    // Cleared before the event, so a handler that asks IsSuspended() already gets false.
    isSuspended = false;
    platform::Trace::Write("app_status", {{"status", "resume"}});
    if (!OnResume.Empty()) OnResume.Raise(now().time() - suspendedDateTime.time());
}

void ApplicationStatusDetector::OnApplicationQuit() {
    platform::Trace::Write("app_status", {{"status", "quit"}});
    OnQuit.Raise();
}

bool ApplicationStatusDetector::IsUsable(DeviceOrientation o) {
    // Lying flat says nothing about which way the screen is turned, so such readings count as no
    // reading.
    return o != DeviceOrientation::Unknown && o != DeviceOrientation::FaceUp && o != DeviceOrientation::FaceDown;
}

platform::Routine ApplicationStatusDetector::WatchOrientation() {
    DeviceOrientation last = ApplicationEvents::Orientation();
    // The first usable reading becomes the baseline and raises no event.
    while (!IsUsable(last)) {
        co_await platform::Wait(PollInterval);
        last = ApplicationEvents::Orientation();
    }
    for (;;) {
        co_await platform::Wait(PollInterval);
        DeviceOrientation current = ApplicationEvents::Orientation();
        // An unusable reading leaves the last one in place: a device laid flat and picked up again
        // the same way raises nothing.
        if (!IsUsable(current) || current == last) continue;
        last = current;
        platform::Trace::Write("app_status", {{"status", "orientation"}});
        OnChangeOrientation.Raise(current);
    }
}

}  // namespace Mabble
