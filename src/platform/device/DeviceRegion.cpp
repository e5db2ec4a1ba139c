/*
 * Works out the region code from an override or the locale variables, and opens web links through
 * a replacement opener or SDL. The override and the opener are shared by all threads under one
 * mutex.
 */
#include "platform/device/DeviceRegion.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {
namespace {
std::mutex overrideMutex;
std::optional<std::string> regionOverride;
std::function<bool(const std::string&)> urlOpener;
}  // namespace

std::string RegionFromLocale(std::string_view locale) {
    auto underscore = locale.find('_');
    if (underscore == std::string_view::npos) return "";
    auto region = locale.substr(underscore + 1);
    // Without a codeset or modifier the search gives npos and substr keeps everything;
    // "de_DE.UTF-8" goes from "DE.UTF-8" to "DE".
    region = region.substr(0, region.find_first_of(".@"));
    return std::string(region);
}

std::string DeviceRegionCode() {
    {
        std::lock_guard lock(overrideMutex);
        // An override set to an empty string still counts as set and gives "".
        if (regionOverride) return *regionOverride;
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first non-empty variable decides even when it has no region: LC_ALL=C hides
        // LANG=de_DE.
        if (value && *value) return RegionFromLocale(value);
    }
    return "";
}

void SetDeviceRegionOverride(std::string region) {
    std::lock_guard lock(overrideMutex);
    regionOverride = std::move(region);
}

void ClearDeviceRegionOverride() {
    std::lock_guard lock(overrideMutex);
    regionOverride.reset();
}

bool OpenUrl(const std::string& url) {
    // Only web pages: a configured link never starts a program or opens a local file.
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        Log::Warningf("not opened, not a web address: {}", url);
        return false;
    }
    {
        std::lock_guard lock(overrideMutex);
        // The opener runs with the mutex held, so it must not call back into functions here that
        // lock it.
        if (urlOpener) return urlOpener(url);
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warningf("could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform

namespace platform {
void SetUrlOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard lock(overrideMutex);
    urlOpener = std::move(opener);
}
}  // namespace platform
