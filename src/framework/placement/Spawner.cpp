/*
 * Hands out instances of one template and recycles them. Pop reuses a switched-off object from
 * spawnList or instantiates and records a new one, and the Spawn overloads place what Pop returns.
 * Remove switches an object off, which is what makes a pooled one available to Pop again. SpawnNow
 * bypasses the list, so its objects are the caller's to dispose of.
 */
#include "framework/placement/Spawner.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace Vornik {

PLATFORM_COMPONENT(Spawner)

void Spawner::Fields(platform::FieldVisitor& v) {
    v("objectType", objectType);
    v("template", template_);
}

void Spawner::Init(ObjectType objType, platform::Asset<platform::Template> t) {
    objectType = objType;
    template_ = std::move(t);
}

platform::SceneObject* Spawner::Pop() {
    // With three pooled objects of which the second is inactive, the second is returned and the
    // pool stays at three; if all three are active, a fourth is made. References that are empty or
    // being destroyed are skipped.
    for (auto& ref : spawnList)
        if (platform::SceneObject* obj = ref.get(); obj && !obj->activeSelf() && !obj->IsDestroyed()) {
            // Just the active flag changes here; a reused object keeps the position and other
            // state it had when removed.
            obj->SetActive(true);
            return obj;
        }
    if (!template_) {
        platform::Log::Error("Spawner " + gameObject()->name() + " has no template to spawn");
        return nullptr;
    }
    // Parented to the spawner, which is how DeleteAll later finds it.
    platform::SceneObject* obj = platform::Instantiate(template_, &transform());
    if (!obj) return nullptr;
    obj->SetActive(true);
    spawnList.emplace_back(obj);
    return obj;
}

platform::SceneObject* Spawner::Spawn(const glm::vec3& pos) {
    platform::SceneObject* obj = Pop();
    // Position is relative to the spawner, the parent of newly made objects, and is set after the
    // object has become active.
    if (obj) obj->transform().SetLocalPosition(pos);
    return obj;
}

platform::SceneObject* Spawner::Spawn(const glm::vec3& pos, const glm::vec3& rotation) {
    platform::SceneObject* obj = Spawn(pos);
    if (obj) obj->transform().SetLocalEulerAngles(rotation);
    return obj;
}

platform::SceneObject* Spawner::SpawnNow() {
    if (!template_) {
        platform::Log::Error("Spawner " + gameObject()->name() + " has no template to spawn");
        return nullptr;
    }
    // No parent and no entry in spawnList, so RemoveAll and DeleteAll don't reach this object.
    platform::SceneObject* obj = platform::Instantiate(template_);
    if (obj) obj->SetActive(true);
    return obj;
}

void Spawner::Remove(platform::SceneObject* obj) {
    if (obj) obj->SetActive(false);
}

void Spawner::RemoveAll() {
    for (platform::SceneObject* obj : GetCurrentActiveObjList()) obj->SetActive(false);
}

void Spawner::DeleteAll() {
    // Emptying the list first keeps Pop from handing out objects that are about to be destroyed.
    spawnList.clear();
    // Loops over a copy of the child list, so changes to it during destruction can't upset the
    // iteration. Every child goes, pooled or not.
    for (platform::Transform* child : std::vector<platform::Transform*>(transform().children()))
        platform::Destroy(child->gameObject());
}

std::vector<platform::SceneObject*> Spawner::GetCurrentActiveObjList() const {
    std::vector<platform::SceneObject*> out;
    for (auto& ref : spawnList)
        if (platform::SceneObject* obj = ref.get(); obj && obj->activeSelf() && !obj->IsDestroyed())
            out.push_back(obj);
    return out;
}

}  // namespace Vornik
