#pragma once
// What the device tells the game about the application's life: going to the background and coming
// back, the request to quit, the orientation of the screen and which orientations may auto-rotate,
// and whether the internet can be reached. The window raises the signals on its thread; each engine
// thread has its own set, so headless engines on other threads see none of the window's.
#include "platform/core/Event.h"

namespace platform {

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

// Which screen orientations the game lets the device rotate to.
struct AutoRotation {
    bool portrait = true;
    bool portraitUpsideDown = false;
    bool landscapeLeft = false;
    bool landscapeRight = false;
};

class ApplicationEvents {
  public:
    // true: the application went to the background (minimised, hidden); false: it is back.
    static Event<bool>& OnPause();
    static Event<>& OnQuit();

    static void NotifyPause(bool paused);
    static void NotifyQuit();

    // A desktop window has no sensor: it is portrait while it is at least as tall as it is wide.
    static DeviceOrientation Orientation();
    static void SetOrientation(DeviceOrientation orientation);
    static void SetOrientationFromSize(int width, int height);

    static AutoRotation& Rotation();

    // True when a network interface other than loopback is up with an address. It asks the
    // operating system only, so it is cheap enough for the main thread and never blocks.
    static bool InternetReachable();
};

}  // namespace platform
