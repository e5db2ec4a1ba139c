/*
 * Answers whether a region code is in a fixed set, for a code the caller passes or for the one the
 * device reports.
 */
#include "sdk/consent/SensitiveResion.h"

#include "platform/device/DeviceRegion.h"

namespace Mabble {

const std::set<std::string>& SensitiveResion::SensitiveRegions() {
    // Built on the first call, which C++ makes thread-safe for a local static, then shared by
    // reference for the rest of the run.
    static const std::set<std::string> regions = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT",
        "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "GF", "GP", "MQ", "ME", "YT", "RE",
        "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG",
        "KY", "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "NO", "IS", "CH"};
    return regions;
}

bool SensitiveResion::IsSensitive(const std::string& regionCode) { return SensitiveRegions().count(regionCode) > 0; }

bool SensitiveResion::IsInSensitiveRegion() { return IsSensitive(platform::DeviceRegionCode()); }

}  // namespace Mabble
