#pragma once
// The scene's fixed container objects: "GameStructure" at the root with "Managers", "Observers" and
// "Common" under it, and "LevelDesign" at the top level. Managers file themselves under these so the
// hierarchy always has the same shape.
#include "framework/core/SingletonComponent.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Vornik {

class GameStructure : public SingletonComponent<GameStructure> {
  public:
    PLATFORM_COMPONENT_NAME(GameStructure)

    enum class Type : int { Manager = 0, Observer = 1, LevelDesign = 2, Common = 3 };

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    // The containers; each is created on first read when missing.
    platform::SceneObject* MyGameStructure();
    static platform::SceneObject* LevelDesign();
    static platform::SceneObject* Managers();
    static platform::SceneObject* Observers();
    static platform::SceneObject* Common();

    // The container for a type; null for any other value.
    platform::Transform* GetTrans(Type type);
    void Init();

  private:
    static platform::SceneObject* Container(platform::Ref<platform::SceneObject>& slot, const char* name);

    platform::Ref<platform::SceneObject> gameStructure;
    // Shared by every instance, like the containers themselves.
    static thread_local platform::Ref<platform::SceneObject> levelDesign;
    static thread_local platform::Ref<platform::SceneObject> managers;
    static thread_local platform::Ref<platform::SceneObject> observers;
    static thread_local platform::Ref<platform::SceneObject> common;
};

}  // namespace Vornik

template <>
struct platform::EnumNames<Vornik::GameStructure::Type> {
    static inline const std::vector<std::pair<Vornik::GameStructure::Type, const char*>> names{
        {Vornik::GameStructure::Type::Manager, "Manager"},
        {Vornik::GameStructure::Type::Observer, "Observer"},
        {Vornik::GameStructure::Type::LevelDesign, "LevelDesign"},
        {Vornik::GameStructure::Type::Common, "Common"}};
};
