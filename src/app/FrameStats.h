#pragma once
// Frame times of a run for --frame-stats: start-up (process start to the first frame), then each
// frame's wall time and the CPU time the main thread spent in it (which a busy machine does not
// inflate). Printed as one JSON line when the run ends, so scripts (bench/levels.py) read the speed
// of a headless run without timing its start-up.
#include <chrono>
#include <string>
#include <vector>

class FrameStats {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FrameStats(Clock::time_point start);

    void BeginFrame();
    void EndFrame();

    // {"frames", "game_seconds", "startup_ms", "frame_mean_us", "frame_p99_us", "frame_max_us",
    //  "realtime_factor", "cpu_frame_mean_us", "cpu_frame_p99_us", "cpu_frame_max_us",
    //  "cpu_realtime_factor"} for frames of `frameSeconds` game time each.
    std::string Summary(double frameSeconds) const;

  private:
    static std::chrono::nanoseconds ThreadCpuTime();

    Clock::time_point start_, frameStart_;
    std::chrono::nanoseconds frameCpuStart_{0};
    Clock::duration startup_{};
    std::vector<Clock::duration> frames_;
    std::vector<std::chrono::nanoseconds> cpuFrames_;
};
