#pragma once
// A level table (data asset): the normal or the bonus levels.
//   { "levelType": "Normal", "levelInfoList": [ { "id": 0, "distance": 20, "stageList": ["..."] } ] }
// A table the game plays holds at least two entries: levels past the end cycle through 1..MaxLevel-1.
#include <memory>
#include <string>
#include <vector>

#include "game/stage/LevelInfo.h"
#include "game/stage/LevelType.h"

class LevelTable {
  public:
    LevelType levelType = LevelType::Normal;
    std::vector<LevelInfo> levelInfoList;

    int MaxLevel() const { return static_cast<int>(levelInfoList.size()); }
    // Entry n mod MaxLevel.
    const LevelInfo& GetTargetLevelInfo(int n) const;
    // Entry 1 + n mod (MaxLevel - 1): the cycle past the end skips the first level.
    const LevelInfo& GetLevelInfo(int n) const;
    void Copy(const LevelTable& other);
    void Rearrange();

    void Fields(platform::FieldVisitor& v) {
        v("levelType", levelType);
        v("levelInfoList", levelInfoList);
    }
    // Loads and checks the table: it needs two entries, each with at least one stage.
    static std::shared_ptr<LevelTable> LoadAsset(const std::string& path);
};
