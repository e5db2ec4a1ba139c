/*
 * Creates and looks up the container objects that keep the scene's hierarchy in order. A
 * singleton's SetParent arrives at SetParentUnder, and GetTrans maps the type to a container,
 * which is made if missing. Init, run at creation, finds or makes the root and puts three of the
 * containers under it. The four container slots are static, while the root reference belongs to
 * the instance.
 */
#include "framework/core/GameStructure.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Template.h"

namespace Vornik {

PLATFORM_COMPONENT(GameStructure)

thread_local platform::Ref<platform::SceneObject> GameStructure::levelDesign;
thread_local platform::Ref<platform::SceneObject> GameStructure::managers;
thread_local platform::Ref<platform::SceneObject> GameStructure::observers;
thread_local platform::Ref<platform::SceneObject> GameStructure::common;

namespace detail {
// Takes an int so that SingletonComponent's template can call it without knowing GameStructure,
// whose header includes that one.
void SetParentUnder(platform::SceneObject* obj, int type) {
    GameStructure* structure = GameStructure::Instance();
    if (!obj || !structure) return;
    obj->transform().SetParent(structure->GetTrans(static_cast<GameStructure::Type>(type)));
}
}  // namespace detail

void GameStructure::Fields(platform::FieldVisitor& v) {
    v("gameStructure", gameStructure);
    v("levelDesign", levelDesign);
    v("managers", managers);
    v("observers", observers);
    v("common", common);
}

void GameStructure::OnCreate() {
    SingletonComponent::OnCreate();
    Init();
}

platform::SceneObject* GameStructure::Container(platform::Ref<platform::SceneObject>& slot,
                                                const char* name) {
    // Filling the slot by reference makes later calls return the same object while it lives.
    if (!slot) slot = platform::CreateObject(name);
    return slot.get();
}

platform::SceneObject* GameStructure::MyGameStructure() {
    return Container(gameStructure, "GameStructure");
}
platform::SceneObject* GameStructure::LevelDesign() {
    return Container(levelDesign, "LevelDesign");
}
platform::SceneObject* GameStructure::Managers() {
    return Container(managers, "Managers");
}
platform::SceneObject* GameStructure::Observers() {
    return Container(observers, "Observers");
}
platform::SceneObject* GameStructure::Common() {
    return Container(common, "Common");
}

platform::Transform* GameStructure::GetTrans(Type type) {
    switch (type) {
        case Type::Manager:
            return &Managers()->transform();
        case Type::Observer:
            return &Observers()->transform();
        case Type::LevelDesign:
            return &LevelDesign()->transform();
        case Type::Common:
            return &Common()->transform();
    }
    // Reached only by a value outside the enum, for example an int cast in SetParentUnder.
    return nullptr;
}

void GameStructure::Init() {
    // An object already named "GameStructure" (this one, when Instance made it) is the root.
    if (!gameStructure)
        if (platform::SceneObject* named = platform::ActiveScene().Find("GameStructure"))
            gameStructure = named;
    // Must follow the search by name, or a second root would be created beside the existing one.
    platform::Transform& root = MyGameStructure()->transform();
    for (platform::SceneObject* container : {Managers(), Observers(), Common()})
        if (container->transform().parent() != &root) container->transform().SetParent(&root);
}

}  // namespace Vornik
