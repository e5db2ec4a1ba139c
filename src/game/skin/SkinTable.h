#pragma once
// A skin table (data asset, one per group): every skin of the group with its colour variants.
//   { "groupType": "Skin2", "skinList": [
//       { "id": 0, "name": "Stripes", "skins": ["skins/ball/stripes_red.json"] } ] }
#include <memory>
#include <string>
#include <vector>

#include "game/skin/GroupType.h"
#include "platform/core/Asset.h"
#include "platform/core/Template.h"

// One skin: its number within its table, its unique name (part of its unlock key) and one template
// per colour variant (index = colour id).
struct SkinInfo {
    int id = 0;
    std::string name;
    std::vector<platform::Asset<platform::Template>> skins;

    int ColorCount() const { return static_cast<int>(skins.size()); }
    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("name", name);
        v("skins", skins);
    }
};

class SkinTable {
  public:
    GroupType groupType = GroupType::Skin;
    std::vector<SkinInfo> skinList;

    // The first entry with that id, or null.
    const SkinInfo* GetInfo(int id) const;
    // The template of that skin at colour min(colorId, last colour); empty when no entry has the id.
    platform::Asset<platform::Template> GetSkin(int id, int colorId) const;
    int SkinCount() const { return static_cast<int>(skinList.size()); }

    void Fields(platform::FieldVisitor& v) {
        v("groupType", groupType);
        v("skinList", skinList);
    }
    // Loads and checks the table: every skin has a name and at least one colour.
    static std::shared_ptr<SkinTable> LoadAsset(const std::string& path);
};
