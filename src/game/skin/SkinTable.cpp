/*
 * Looks skins up by id and checks a table as it is loaded. LoadAsset throws on an entry without a
 * name or colours and on a colour without a template, naming the entry at fault. Lookups walk
 * skinList from the front.
 */
#include "game/skin/SkinTable.h"

#include <algorithm>

#include "platform/core/DataAsset.h"
#include "platform/core/LoadError.h"

const SkinInfo* SkinTable::GetInfo(int id) const {
    for (const SkinInfo& info : skinList)
        if (info.id == id) return &info;
    return nullptr;
}

platform::Asset<platform::Template> SkinTable::GetSkin(int id, int colorId) const {
    const SkinInfo* info = GetInfo(id);
    if (!info || info->skins.empty()) return {};
    // With 3 colours, colorId 7 gives index 2 and -1 gives 0. The empty check above keeps the
    // upper bound from dropping to -1.
    return info->skins[static_cast<size_t>(std::clamp(colorId, 0, info->ColorCount() - 1))];
}

std::shared_ptr<SkinTable> SkinTable::LoadAsset(const std::string& path) {
    auto table = platform::LoadFieldsAsset<SkinTable>(path);
    for (size_t i = 0; i < table->skinList.size(); ++i) {
        const SkinInfo& info = table->skinList[i];
        std::string where = "skinList[" + std::to_string(i) + "]";
        if (info.name.empty()) throw platform::LoadError(path, where + ".name", "a skin needs a name");
        if (info.skins.empty()) throw platform::LoadError(path, where + ".skins", "a skin needs at least one colour");
        for (const auto& skin : info.skins)
            if (!skin) throw platform::LoadError(path, where + ".skins", "a colour without a template");
    }
    return table;
}
