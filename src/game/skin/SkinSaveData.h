#pragma once
// Which colours of one skin are unlocked: {"skinId": 3, "unlockList": [true, false, false]}.
#include <optional>
#include <string>
#include <vector>

struct SkinSaveData {
    int skinId = 0;
    std::vector<bool> unlockList;

    SkinSaveData() = default;
    // As many locked colours as `colorCount`, the first always unlocked; all unlocked with `unlockAll`.
    SkinSaveData(int id, int colorCount, bool unlockAll);

    bool IsUnlocked(int colorId) const {
        return colorId >= 0 && colorId < static_cast<int>(unlockList.size()) && unlockList[colorId];
    }
    std::string ToJson() const;
    // Nothing when the text is not such a record.
    static std::optional<SkinSaveData> FromJson(const std::string& text);
};
