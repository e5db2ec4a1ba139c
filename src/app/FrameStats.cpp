/*
 * Collects wall and CPU durations between paired BeginFrame and EndFrame calls and reduces both
 * lists to one JSON summary. The two lists grow together, one entry per EndFrame, and the summary
 * works on copies, so it leaves the samples as they are.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <ctime>

#include <nlohmann/json.hpp>

namespace {
struct Spread {
    double mean = 0, p99 = 0, max = 0, total = 0;
};

template <class D>
Spread SpreadOf(const std::vector<D>& durations) {
    Spread s;
    // No frames give all zeros; the division and the index below need at least one sample.
    if (durations.empty()) return s;
    std::vector<double> us;
    us.reserve(durations.size());
    for (auto d : durations) us.push_back(std::chrono::duration<double, std::micro>(d).count());
    for (double u : us) s.total += u;
    std::sort(us.begin(), us.end());
    s.mean = s.total / static_cast<double>(us.size());
    // Nearest rank on the sorted samples, with 0.5 added to round: 300 samples give 0.99 * 299 +
    // 0.5 = 296.51, so index 296. A single sample gives index 0.
    s.p99 = us[static_cast<size_t>(0.99 * static_cast<double>(us.size() - 1) + 0.5)];
    s.max = us.back();
    return s;
}
}  // namespace

FrameStats::FrameStats(Clock::time_point start) : start_(start) {
    frames_.reserve(1 << 14);
    cpuFrames_.reserve(1 << 14);
}

std::chrono::nanoseconds FrameStats::ThreadCpuTime() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

void FrameStats::BeginFrame() {
    frameStart_ = Clock::now();
    // The list stays empty until the first EndFrame, so start-up is taken from the first frame
    // only.
    if (frames_.empty()) startup_ = frameStart_ - start_;
    frameCpuStart_ = ThreadCpuTime();
}

void FrameStats::EndFrame() {
    // The CPU clock is read first, so its span lies inside the wall span, as in BeginFrame.
    cpuFrames_.push_back(ThreadCpuTime() - frameCpuStart_);
    frames_.push_back(Clock::now() - frameStart_);
}

std::string FrameStats::Summary(double frameSeconds) const {
    const Spread wall = SpreadOf(frames_), cpu = SpreadOf(cpuFrames_);
    const double gameSeconds = frameSeconds * static_cast<double>(frames_.size());
    // Game time over time spent, with totals in microseconds: 600 frames of 1/60 s are 10 s of
    // play, and a total of 2,000,000 gives a factor of 5.
    auto factor = [&](const Spread& s) { return s.total > 0 ? gameSeconds / (s.total / 1e6) : 0.0; };
    nlohmann::json j = {{"frames", frames_.size()},
                        {"game_seconds", gameSeconds},
                        {"startup_ms", std::chrono::duration<double, std::milli>(startup_).count()},
                        {"frame_mean_us", wall.mean},
                        {"frame_p99_us", wall.p99},
                        {"frame_max_us", wall.max},
                        {"realtime_factor", factor(wall)},
                        {"cpu_frame_mean_us", cpu.mean},
                        {"cpu_frame_p99_us", cpu.p99},
                        {"cpu_frame_max_us", cpu.max},
                        {"cpu_realtime_factor", factor(cpu)}};
    return j.dump();
}
