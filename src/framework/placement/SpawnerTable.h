#pragma once
// A spawner table (data asset): the templates of one spawner type, by object type.
//   { "spawnerType": "Effect", "infoList": [ { "type": "CutEffect", "template": "templates/x.json" } ] }
#include <memory>
#include <string>
#include <vector>

#include "framework/placement/ObjectType.h"
#include "platform/core/Asset.h"
#include "platform/core/Template.h"

namespace Vornik {

struct ObjectInfo {
    ObjectType type = ObjectType::Null;
    platform::Asset<platform::Template> template_;
    void Fields(platform::FieldVisitor& v) {
        v("type", type);
        v("template", template_);
    }
};

class SpawnerTable {
  public:
    SpawnerType spawnerType = SpawnerType::MapObject;
    std::vector<ObjectInfo> infoList;
    std::string name;  // the asset's file name, for messages

    SpawnerType MySpawnerType() const { return spawnerType; }
    const std::vector<ObjectInfo>& InfoList() const { return infoList; }
    // The first entry of that type, or null.
    const ObjectInfo* GetObjectInfo(ObjectType type) const;

    void Fields(platform::FieldVisitor& v) {
        v("spawnerType", spawnerType);
        v("infoList", infoList);
    }
    static std::shared_ptr<SpawnerTable> LoadAsset(const std::string& path);
};

}  // namespace Vornik
