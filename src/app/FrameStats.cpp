#include "app/FrameStats.h"

#include <algorithm>

#include <nlohmann/json.hpp>

std::string FrameStats::Summary(double frameSeconds) const {
    using std::chrono::duration;
    auto micros = [](Clock::duration d) { return duration<double, std::micro>(d).count(); };
    std::vector<double> us;
    us.reserve(frames_.size());
    for (auto d : frames_) us.push_back(micros(d));
    double total = 0;
    for (double u : us) total += u;
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    auto percentile = [&](double p) {
        if (sorted.empty()) return 0.0;
        size_t i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(i, sorted.size() - 1)];
    };
    const double gameSeconds = frameSeconds * static_cast<double>(us.size());
    nlohmann::json j = {{"frames", us.size()},
                        {"game_seconds", gameSeconds},
                        {"startup_ms", micros(startup_) / 1000.0},
                        {"frame_mean_us", us.empty() ? 0.0 : total / static_cast<double>(us.size())},
                        {"frame_p99_us", percentile(0.99)},
                        {"frame_max_us", sorted.empty() ? 0.0 : sorted.back()},
                        {"realtime_factor", total > 0 ? gameSeconds / (total / 1e6) : 0.0}};
    return j.dump();
}
