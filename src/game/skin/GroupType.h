#pragma once
// The four skin groups, stored by their number: ball groups Skin and Skin2, pin groups Pin and Pin2.
#include <string>

#include "platform/core/Fields.h"

enum class GroupType : int {
    Skin = 0,
    Pin = 1,
    Skin2 = 2,
    Pin2 = 3,
};

inline bool IsBallGroup(GroupType type) {
    return type == GroupType::Skin || type == GroupType::Skin2;
}

// The unlock key of a skin: group number, "_", skin name ("2_Stripes").
inline std::string UnlockKey(GroupType type, const std::string& skinName) {
    return std::to_string(static_cast<int>(type)) + "_" + skinName;
}

template <>
struct platform::EnumNames<GroupType> {
    static inline const std::vector<std::pair<GroupType, const char*>> names{
        {GroupType::Skin, "Skin"}, {GroupType::Pin, "Pin"}, {GroupType::Skin2, "Skin2"}, {GroupType::Pin2, "Pin2"}};
};
