#pragma once
// Phase of the player's single pointer in one frame; the first five are the platform's phases.
#include <vector>

#include "platform/core/Fields.h"

namespace Vornik {

enum class TouchInfo : int {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
    None = 99,
};

}  // namespace Vornik

template <>
struct platform::EnumNames<Vornik::TouchInfo> {
    static inline const std::vector<std::pair<Vornik::TouchInfo, const char*>> names{
        {Vornik::TouchInfo::Began, "Began"},           {Vornik::TouchInfo::Moved, "Moved"},
        {Vornik::TouchInfo::Stationary, "Stationary"}, {Vornik::TouchInfo::Ended, "Ended"},
        {Vornik::TouchInfo::Canceled, "Canceled"},     {Vornik::TouchInfo::None, "None"}};
};
