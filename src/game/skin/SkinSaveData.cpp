/*
 * Writes the unlock flags of one skin as JSON text and reads them back. FromJson gives nothing
 * when a field is missing or has the wrong type, so a caller never gets a half-filled record.
 */
#include "game/skin/SkinSaveData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

SkinSaveData::SkinSaveData(int id, int colorCount, bool unlockAll) : skinId(id), unlockList(std::max(colorCount, 1), unlockAll) {
    // The max above leaves at least one entry, so this index exists even for a colorCount of 0.
    unlockList[0] = true;
}

std::string SkinSaveData::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (bool unlocked : unlockList) list.push_back(unlocked);
    return nlohmann::json{{"skinId", skinId}, {"unlockList", list}}.dump();
}

std::optional<SkinSaveData> SkinSaveData::FromJson(const std::string& text) {
    // With exceptions off, malformed text parses to a discarded value, which then fails the
    // is_object test.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("skinId") || !j["skinId"].is_number_integer() || !j.contains("unlockList") ||
        !j["unlockList"].is_array())
        return std::nullopt;
    SkinSaveData data;
    data.skinId = j["skinId"].get<int>();
    for (const auto& entry : j["unlockList"]) {
        if (!entry.is_boolean()) return std::nullopt;
        data.unlockList.push_back(entry.get<bool>());
    }
    return data;
}
