#pragma once
// The device's region code, as the device's locale gives it. On a desktop it is the region part of
// the process locale (LC_ALL, then LC_MESSAGES, then LANG; "de_DE.UTF-8" gives "DE"), kept as
// written: a locale written "de_de" gives "de". A setting may replace it (the --region flag).
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The region part of a locale name; empty when it has none ("C", "en").
std::string RegionFromLocale(std::string_view locale);
// The override when one is set, else the process locale's region.
std::string DeviceRegionCode();
void SetDeviceRegionOverride(std::string region);
void ClearDeviceRegionOverride();

// Opens a web address in the player's browser (no shell involved). False when it could not.
bool OpenUrl(const std::string& url);
// Replaces the browser (tests, headless runs record the addresses instead); empty restores it.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace platform
