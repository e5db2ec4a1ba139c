#pragma once
// Kinds of rope a stage can ask the object putter for.
#include <vector>

#include "platform/core/Fields.h"

enum class RopeType : int { Rubber = 0, Straight = 1 };

template <>
struct platform::EnumNames<RopeType> {
    static inline const std::vector<std::pair<RopeType, const char*>> names{{RopeType::Rubber, "Rubber"},
                                                                            {RopeType::Straight, "Straight"}};
};
