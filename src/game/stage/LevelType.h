/*
 * Gives the two kinds of level fixed integer values and the text names that stand for them in
 * fields.
 */
#pragma once
#include "platform/core/Fields.h"

enum class LevelType : int { Normal = 0, Bonus = 1 };

template <>
struct platform::EnumNames<LevelType> {
    static inline const std::vector<std::pair<LevelType, const char*>> names{{LevelType::Normal, "Normal"},
                                                                             {LevelType::Bonus, "Bonus"}};
};
