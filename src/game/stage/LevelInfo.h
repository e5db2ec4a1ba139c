#pragma once
// One level of a level table: its stages in play order and the distance between them along x.
// The stage templates are named by their paths; the table's load checks each against the stage
// limits, and the resource store keeps them for when their stages are built.
#include <string>
#include <vector>

#include "platform/core/Fields.h"

struct LevelInfo {
    int id = 0;
    int distance = 0;
    std::vector<std::string> stageList;  // template asset paths

    LevelInfo() = default;
    LevelInfo(int id, int stageCount) : id(id) { stageList.reserve(stageCount); }

    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("distance", distance);
        v("stageList", stageList);
    }
};
