#pragma once
// Frame times of a run for --frame-stats: start-up (process start to the first frame), then each
// frame's wall time. Printed as one JSON line when the run ends, so scripts (bench/levels.sh) read
// the speed of a headless run without timing its start-up.
#include <chrono>
#include <string>
#include <vector>

class FrameStats {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FrameStats(Clock::time_point start) : start_(start) { frames_.reserve(1 << 14); }

    void BeginFrame() {
        frameStart_ = Clock::now();
        if (frames_.empty()) startup_ = frameStart_ - start_;
    }
    void EndFrame() { frames_.push_back(Clock::now() - frameStart_); }

    // {"frames", "game_seconds", "startup_ms", "frame_mean_us", "frame_p99_us", "frame_max_us",
    //  "realtime_factor"} for frames of `frameSeconds` game time each.
    std::string Summary(double frameSeconds) const;

  private:
    Clock::time_point start_, frameStart_;
    Clock::duration startup_{};
    std::vector<Clock::duration> frames_;
};
