#pragma once
// How the skins of a group are obtained: coins (ball groups), chest keys (Pin), lucky boxes (Pin2).
#include "game/skin/GroupType.h"

enum class SkinGroupType : int { Coin = 0, ChestKey = 1, Box = 2 };

inline SkinGroupType GetSkinGroupType(GroupType type) {
    switch (type) {
        case GroupType::Pin: return SkinGroupType::ChestKey;
        case GroupType::Pin2: return SkinGroupType::Box;
        default: return SkinGroupType::Coin;
    }
}

// Pages are ordered Skin, Skin2, Pin, Pin2: page 1 is group 2 (Skin2) and page 2 group 1 (Pin).
inline GroupType Index2GroupType(int index) {
    if (index == 1) return GroupType::Skin2;
    if (index == 2) return GroupType::Pin;
    return static_cast<GroupType>(index);
}
inline int GroupType2Index(GroupType type) {
    if (type == GroupType::Skin2) return 1;
    if (type == GroupType::Pin) return 2;
    return static_cast<int>(type);
}
