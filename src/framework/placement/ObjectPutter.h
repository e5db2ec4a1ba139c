#pragma once
// The central registry of spawners: asked for an object by spawner type and object type, it finds
// the template in the spawner table of that type, makes the spawner on first use and returns an
// object (pooled, or a fresh disposable one).
#include <map>
#include <vector>

#include "framework/core/SingletonComponent.h"
#include "framework/placement/ObjectType.h"
#include "framework/placement/Spawner.h"
#include "framework/placement/SpawnerTable.h"

namespace Vornik {

class ObjectPutter : public SingletonComponent<ObjectPutter> {
  public:
    PLATFORM_COMPONENT_NAME(ObjectPutter)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    platform::SceneObject* PutObject(SpawnerType spawnerType, ObjectType objType, bool isDisposable = false);
    bool HasSpawner(ObjectType objType) const;
    Spawner* GetSpawner(ObjectType objType) const;
    void RemoveAllOnSpawnerType(SpawnerType spawnerType);
    std::vector<platform::SceneObject*> GetAllCurrentActiveObjs(SpawnerType spawnerType) const;
    int CountAllCurrentActiveObj(SpawnerType spawnerType) const;

    const std::vector<platform::Asset<SpawnerTable>>& TableList() const { return tableList; }

  private:
    void ResistAlreadySpawner();
    const SpawnerTable* FindTable(SpawnerType spawnerType) const;
    Spawner* CreateSpawner(const SpawnerTable& table, ObjectType objType);

    std::vector<platform::Asset<SpawnerTable>> tableList;
    std::map<ObjectType, platform::Ref<Spawner>> spawnerDict;
};

}  // namespace Vornik
