#pragma once
// The worn look of the ball or the pins: group, skin and colour.
#include "game/skin/GroupType.h"
#include "platform/core/Fields.h"

struct SkinData {
    GroupType groupType = GroupType::Skin;
    int skinId = 0;
    int colorId = 0;

    SkinData() = default;
    explicit SkinData(GroupType group) : groupType(group) {}
    SkinData(GroupType group, int skin, int color) : groupType(group), skinId(skin), colorId(color) {}

    bool operator==(const SkinData&) const = default;

    // Stored with the group as its number: {"groupType": 0, "skinId": 0, "colorId": 0}.
    void Fields(platform::FieldVisitor& v) {
        int group = static_cast<int>(groupType);
        v("groupType", group);
        v("skinId", skinId);
        v("colorId", colorId);
        if (v.loading()) groupType = static_cast<GroupType>(group);
    }
};
