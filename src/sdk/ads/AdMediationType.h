#pragma once
// Which mediation drives the adverts, and the platforms a set of placement ids belongs to.
#include <vector>

#include "platform/core/Fields.h"

namespace Mabble {

enum class AdMediationType : int { MopubWaterfall = 0, ApplovinMax = 10 };

// The platforms placement ids are kept for; the desktop game runs as LinuxPlayer.
enum class RuntimePlatform : int { IPhonePlayer = 8, Android = 11, LinuxPlayer = 13, LinuxEditor = 16 };

inline RuntimePlatform RunningPlatform() { return RuntimePlatform::LinuxPlayer; }

}  // namespace Mabble

template <>
struct platform::EnumNames<Mabble::AdMediationType> {
    static inline const std::vector<std::pair<Mabble::AdMediationType, const char*>> names{
        {Mabble::AdMediationType::MopubWaterfall, "MopubWaterfall"},
        {Mabble::AdMediationType::ApplovinMax, "ApplovinMax"}};
};
template <>
struct platform::EnumNames<Mabble::RuntimePlatform> {
    static inline const std::vector<std::pair<Mabble::RuntimePlatform, const char*>> names{
        {Mabble::RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
        {Mabble::RuntimePlatform::Android, "Android"},
        {Mabble::RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
        {Mabble::RuntimePlatform::LinuxEditor, "LinuxEditor"}};
};
