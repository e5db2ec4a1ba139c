#pragma once
// Owns one template and a pool of the objects it made from it: hands out an inactive pooled object
// before it makes a new one.
#include <vector>

#include <glm/glm.hpp>

#include "framework/placement/ObjectType.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace Vornik {

class Spawner : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Spawner)

    void Fields(platform::FieldVisitor& v) override;

    void Init(ObjectType objType, platform::Asset<platform::Template> t);
    void UpdateTemplate(platform::Asset<platform::Template> t) { template_ = std::move(t); }

    ObjectType MyObjectType() const { return objectType; }
    const platform::Asset<platform::Template>& Template() const { return template_; }

    virtual platform::SceneObject* Pop();
    platform::SceneObject* Spawn() { return Pop(); }
    platform::SceneObject* Spawn(const glm::vec3& pos);
    platform::SceneObject* Spawn(const glm::vec3& pos, const glm::vec3& rotation);
    // A fresh instance that no pool holds.
    platform::SceneObject* SpawnNow();

    void Remove(platform::SceneObject* obj);
    void RemoveAll();
    void DeleteAll();

    std::vector<platform::SceneObject*> GetCurrentActiveObjList() const;
    int GetCountOfCurrentActivateObj() const { return static_cast<int>(GetCurrentActiveObjList().size()); }
    int PoolSize() const { return static_cast<int>(spawnList.size()); }

  protected:
    ObjectType objectType = ObjectType::Null;
    platform::Asset<platform::Template> template_;
    std::vector<platform::Ref<platform::SceneObject>> spawnList;
};

}  // namespace Vornik
