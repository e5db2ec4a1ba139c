/*
 * Finds levels by position, wrapping around the ends of the table, and loads tables from assets.
 * Loading reads the fields, then checks the entries and their stage templates in order and throws
 * at the first failure, so a table is returned only after passing.
 */
#include "game/stage/LevelTable.h"

#include <algorithm>

#include "game/stage/StageLimits.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"

// Adding max before the second remainder brings negative numbers into range: with 5 levels, -1
// gives entry 4.
const LevelInfo& LevelTable::GetTargetLevelInfo(int n) const {
    int max = MaxLevel();
    return levelInfoList.at(((n % max) + max) % max);
}

// With 5 levels the cycle is 4, so n = 4 gives entry 1 and n = 7 gives entry 4.
const LevelInfo& LevelTable::GetLevelInfo(int n) const {
    int cycle = MaxLevel() - 1;
    return levelInfoList.at(1 + ((n % cycle) + cycle) % cycle);
}

void LevelTable::Copy(const LevelTable& other) {
    levelType = other.levelType;
    levelInfoList = other.levelInfoList;
}

// Equal ids keep their order. The lookups go by position, not id, so sorting changes what they
// return.
void LevelTable::Rearrange() {
    std::stable_sort(levelInfoList.begin(), levelInfoList.end(),
                     [](const LevelInfo& a, const LevelInfo& b) { return a.id < b.id; });
}

std::shared_ptr<LevelTable> LevelTable::LoadAsset(const std::string& path) {
    auto table = platform::LoadFieldsAsset<LevelTable>(path);
    // A single level would make the cycle in GetLevelInfo zero, and a remainder by zero is
    // undefined.
    if (table->MaxLevel() < 2)
        throw platform::LoadError(path, "levelInfoList", "a level table needs at least two levels");
    for (size_t i = 0; i < table->levelInfoList.size(); ++i) {
        auto& stages = table->levelInfoList[i].stageList;
        std::string where = "levelInfoList[" + std::to_string(i) + "].stageList";
        if (stages.empty()) throw platform::LoadError(path, where, "a level needs at least one stage");
        // Every stage must stay within the limits, so each template is read (once per process) here.
        for (size_t k = 0; k < stages.size(); ++k) {
            if (!platform::Resources::Exists(stages[k]))
                throw platform::LoadError(path, where + "[" + std::to_string(k) + "]",
                                          "no stage template '" + stages[k] + "'");
            StageLimits::Check(*platform::Resources::Load<platform::Template>(stages[k]));
        }
    }
    return table;
}
