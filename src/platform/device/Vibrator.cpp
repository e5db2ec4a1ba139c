#include "platform/device/Vibrator.h"

#include <SDL.h>

#include <numeric>

namespace platform {

namespace {
// Opened on first use, only where SDL's video is up (window runs): a headless run never touches
// the device layer.
SDL_Haptic* Device() {
    static SDL_Haptic* haptic = nullptr;
    static bool tried = false;
    if (tried) return haptic;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    tried = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() <= 0) return nullptr;
    haptic = SDL_HapticOpen(0);
    if (haptic && SDL_HapticRumbleInit(haptic) != 0) {
        SDL_HapticClose(haptic);
        haptic = nullptr;
    }
    return haptic;
}
}  // namespace

void Vibrator::Vibrate(long milliseconds) {
    if (SDL_Haptic* h = Device(); h && milliseconds > 0)
        SDL_HapticRumblePlay(h, 0.75f, static_cast<Uint32>(milliseconds));
}

// A rumble device has no patterns: it buzzes for as long as the pattern's pulses add up to.
void Vibrator::Vibrate(const std::vector<long>& pattern) {
    long on = 0;
    for (size_t i = 1; i < pattern.size(); i += 2) on += pattern[i];
    Vibrate(on);
}

void Vibrator::Cancel() {
    if (SDL_Haptic* h = Device()) SDL_HapticRumbleStop(h);
}

bool Vibrator::HasVibrator() {
    return Device() != nullptr;
}

}  // namespace platform
