#pragma once
// Keeps window runs at the target frame rate when vsync does not, and measures each frame's real
// length for the engine (at most 0.1 s, so a stall does not turn into a jump).
namespace platform {

class FramePacer {
  public:
    FramePacer();
    // Waits out the rest of the frame at `targetFps` and returns the seconds since the last tick.
    double Tick(int targetFps);

  private:
    unsigned long long last_;
    bool first_ = true;
};

}  // namespace platform
