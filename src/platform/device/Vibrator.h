#pragma once
// The device's vibrator. On the desktop it is the first haptic (rumble) device SDL finds while a
// window is open; without one every call does nothing. Calls never block.
#include <vector>

namespace platform {

class Vibrator {
  public:
    // One pulse of that many milliseconds.
    static void Vibrate(long milliseconds);
    // Alternating wait and vibrate durations starting with a wait, played once.
    static void Vibrate(const std::vector<long>& pattern);
    static void Cancel();
    // A haptic device is attached.
    static bool HasVibrator();
};

}  // namespace platform
