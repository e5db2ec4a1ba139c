#pragma once
#include "platform/core/Fields.h"

// Colour scheme of a stage: the normal sets, the crown sets of rich stages, the bonus set.
enum class ColorType : int { Normal = 0, Rich = 1, Bonus = 2 };

template <>
struct platform::EnumNames<ColorType> {
    static inline const std::vector<std::pair<ColorType, const char*>> names{
        {ColorType::Normal, "Normal"}, {ColorType::Rich, "Rich"}, {ColorType::Bonus, "Bonus"}};
};
