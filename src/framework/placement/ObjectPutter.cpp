/*
 * Places objects by type, creating spawners as they are needed. OnCreate registers the spawners
 * already under this object and loads the tables; PutObject then goes from table to spawner to
 * object and activates the result. The tables and the spawner map are the shared state: tables are
 * looked up by spawner type, spawners by object type alone. The bulk queries walk a table's
 * entries and ask the matching spawners, so they cover pooled objects and leave out disposable
 * ones.
 */
#include "framework/placement/ObjectPutter.h"

#include "framework/core/GameStructure.h"
#include "framework/placement/MapObject.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Vornik {

PLATFORM_COMPONENT(ObjectPutter)

void ObjectPutter::Fields(platform::FieldVisitor& v) {
    v("tableList", tableList);
}

void ObjectPutter::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::LevelDesign);
    // Runs before the early return below, so existing children are registered whether the tables
    // come from the fields or from files.
    ResistAlreadySpawner();
    // Tables already set through the fields take precedence, and then no files are read.
    if (!tableList.empty()) return;
    for (auto& [type, name] : platform::EnumNames<SpawnerType>::names) {
        platform::Log::Info(name);
        // The enum's name is part of the path: Effect gives "Spawner/SpawnerTable_Effect.json".
        // Renaming an entry in EnumNames therefore means renaming its file.
        std::string path = std::string("Spawner/SpawnerTable_") + name + ".json";
        // A table file is optional. A missing one is passed over silently, while one that fails to
        // load is logged below and the loop goes on.
        if (!platform::Resources::Exists(path)) continue;
        try {
            tableList.push_back(platform::Resources::Load<SpawnerTable>(path));
        } catch (const platform::LoadError& e) {
            platform::Log::Warning(std::string("skipped spawner table: ") + e.what());
        }
    }
}

void ObjectPutter::ResistAlreadySpawner() {
    // Looks at direct children only. If two spawners have the same object type, the later one
    // replaces the earlier in the map.
    for (platform::Transform* child : transform().children())
        for (Spawner* spawner : child->gameObject()->GetComponents<Spawner>())
            spawnerDict[spawner->MyObjectType()] = spawner;
}

const SpawnerTable* ObjectPutter::FindTable(SpawnerType spawnerType) const {
    // The first matching table wins, and empty entries are skipped. The pointer refers to a table
    // held by tableList.
    for (auto& table : tableList)
        if (table && table->spawnerType == spawnerType) return table.get();
    return nullptr;
}

Spawner* ObjectPutter::CreateSpawner(const SpawnerTable& table, ObjectType objType) {
    const ObjectInfo* info = table.GetObjectInfo(objType);
    if (!info) {
        platform::Log::Error("error. has't " + ToString(objType) + " in " + table.name);
        return nullptr;
    }
    // A template named "Ball" gives "BallSpawner"; without a template or a name it is
    // "ObjectSpawner". A spawner without a template is still created and registered, but its Pop
    // then logs an error and returns null.
    std::string templateName = info->template_ ? info->template_->root().value("name", "Object") : "Object";
    platform::SceneObject* obj = platform::CreateObject(templateName + "Spawner", &transform());
    obj->transform().SetLocalPosition(glm::vec3(0.0f));
    auto* spawner = obj->AddComponent<Spawner>();
    spawner->Init(objType, info->template_);
    spawnerDict[objType] = spawner;
    return spawner;
}

platform::SceneObject* ObjectPutter::PutObject(SpawnerType spawnerType, ObjectType objType,
                                               bool isDisposable) {
    // The table is required even when a spawner for the type already exists, so an unknown spawner
    // type gives null straight away.
    const SpawnerTable* table = FindTable(spawnerType);
    if (!table) return nullptr;
    Spawner* spawner = GetSpawner(objType);
    if (!spawner) spawner = CreateSpawner(*table, objType);
    if (!spawner) return nullptr;
    // A disposable object is made outside the pool, so RemoveAllOnSpawnerType and the active
    // counts don't see it.
    platform::SceneObject* obj = isDisposable ? spawner->SpawnNow() : spawner->Pop();
    if (!obj) return nullptr;
    // Objects without a MapObject component are still returned, just not activated.
    if (auto* mapObject = obj->GetComponent<MapObject>()) mapObject->Activate(objType);
    return obj;
}

bool ObjectPutter::HasSpawner(ObjectType objType) const {
    return GetSpawner(objType) != nullptr;
}

Spawner* ObjectPutter::GetSpawner(ObjectType objType) const {
    auto it = spawnerDict.find(objType);
    // A missing key and a reference that yields null look the same to callers, so PutObject makes
    // a new spawner in both cases and overwrites the entry.
    return it == spawnerDict.end() ? nullptr : it->second.get();
}

void ObjectPutter::RemoveAllOnSpawnerType(SpawnerType spawnerType) {
    const SpawnerTable* table = FindTable(spawnerType);
    if (!table) return;
    // Spawners are made on first use, so entries not placed yet may have none and are skipped.
    for (auto& info : table->infoList)
        if (Spawner* spawner = GetSpawner(info.type)) spawner->RemoveAll();
}

std::vector<platform::SceneObject*> ObjectPutter::GetAllCurrentActiveObjs(SpawnerType spawnerType) const {
    std::vector<platform::SceneObject*> out;
    const SpawnerTable* table = FindTable(spawnerType);
    if (!table) return out;
    for (auto& info : table->infoList)
        if (Spawner* spawner = GetSpawner(info.type))
            for (auto* obj : spawner->GetCurrentActiveObjList()) out.push_back(obj);
    return out;
}

int ObjectPutter::CountAllCurrentActiveObj(SpawnerType spawnerType) const {
    // Builds the full list just to take its size, so avoid calling it in tight loops.
    return static_cast<int>(GetAllCurrentActiveObjs(spawnerType).size());
}

}  // namespace Vornik
