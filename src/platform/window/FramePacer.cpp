/*
 * Measures time between calls with SDL's performance counter and holds each call back until the
 * frame's share of time has passed.
 */
#include "platform/window/FramePacer.h"

#include <algorithm>

#include <SDL.h>

namespace platform {

FramePacer::FramePacer() : last_(SDL_GetPerformanceCounter()) {}

double FramePacer::Tick(int targetFps) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = targetFps > 0 ? 1.0 / targetFps : 0.0;
    auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - last_) / frequency; };
    // The first call has no earlier frame to measure, so it returns a nominal length at once.
    if (first_) {
        first_ = false;
        last_ = SDL_GetPerformanceCounter();
        return target > 0.0 ? target : 1.0 / 60.0;
    }
    // Sleep most of the remainder, then spin the last millisecond for an even rate.
    while (elapsed() < target) {
        double left = target - elapsed();
        // With 16.7 ms left this sleeps 15 ms; the loop spins through the rest.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    }
    const double seconds = elapsed();
    last_ = SDL_GetPerformanceCounter();
    return std::min(seconds, 0.1);
}

}  // namespace platform
