#pragma once
// Which screen dimension the operation observer divides positions by.
#include <vector>

#include "platform/core/Fields.h"

namespace Vornik {

enum class AdaptRatio : int { Height = 0, Width = 1 };

}  // namespace Vornik

template <>
struct platform::EnumNames<Vornik::AdaptRatio> {
    static inline const std::vector<std::pair<Vornik::AdaptRatio, const char*>> names{
        {Vornik::AdaptRatio::Height, "Height"}, {Vornik::AdaptRatio::Width, "Width"}};
};
