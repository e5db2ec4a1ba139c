/*
 * Loads spawner tables from field assets and finds entries by object type.
 */
#include "framework/placement/SpawnerTable.h"

#include <filesystem>

#include "platform/core/DataAsset.h"

namespace Vornik {

const ObjectInfo* SpawnerTable::GetObjectInfo(ObjectType type) const {
    for (auto& info : infoList)
        if (info.type == type) return &info;
    return nullptr;
}

std::shared_ptr<SpawnerTable> SpawnerTable::LoadAsset(const std::string& path) {
    auto table = platform::LoadFieldsAsset<SpawnerTable>(path);
    // "Spawner/SpawnerTable_Effect.json" gives the name "SpawnerTable_Effect".
    table->name = std::filesystem::path(path).stem().string();
    return table;
}

}  // namespace Vornik
