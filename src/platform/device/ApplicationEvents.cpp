/*
 * Keeps the pause and quit signals, the orientation and the rotation flags in one record per
 * thread, and asks the operating system about network interfaces. A Notify call reaches only
 * listeners registered on the same thread.
 */
#include "platform/device/ApplicationEvents.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

namespace {
struct State {
    Event<bool> pause;
    Event<> quit;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    AutoRotation rotation;
};
State& ThisThread() {
    // Built on a thread's first use and destroyed when it ends, so references handed out from it
    // must not outlive the thread.
    static thread_local State state;
    return state;
}
}  // namespace

Event<bool>& ApplicationEvents::OnPause() {
    return ThisThread().pause;
}
Event<>& ApplicationEvents::OnQuit() {
    return ThisThread().quit;
}
void ApplicationEvents::NotifyPause(bool paused) {
    ThisThread().pause.Raise(paused);
}
void ApplicationEvents::NotifyQuit() {
    ThisThread().quit.Raise();
}
DeviceOrientation ApplicationEvents::Orientation() {
    return ThisThread().orientation;
}
void ApplicationEvents::SetOrientation(DeviceOrientation orientation) {
    ThisThread().orientation = orientation;
}
void ApplicationEvents::SetOrientationFromSize(int width, int height) {
    // A window without area keeps the last orientation.
    if (width <= 0 || height <= 0) return;
    SetOrientation(height >= width ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft);
}
AutoRotation& ApplicationEvents::Rotation() {
    return ThisThread().rotation;
}

bool ApplicationEvents::InternetReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
        // An interface may be listed without an address, so the null test must come before the
        // family is read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        int family = a->ifa_addr->sa_family;
        reachable = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return reachable;
}

}  // namespace platform
