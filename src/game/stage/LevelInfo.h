#pragma once
// One level of a level table: its stages in play order and the distance between them along x.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Fields.h"
#include "platform/core/Template.h"

struct LevelInfo {
    int id = 0;
    int distance = 0;
    std::vector<platform::Asset<platform::Template>> stageList;

    LevelInfo() = default;
    LevelInfo(int id, int stageCount) : id(id) { stageList.reserve(stageCount); }

    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("distance", distance);
        v("stageList", stageList);
    }
};
