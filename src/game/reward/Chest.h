#pragma once
// One 3D chest of the chest room: its lid opens and closes on a hinge, it drops in with squashes and
// bobs while it waits; what it held rises out of it when opened.
#include "framework/placement/MapObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Chest : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(Chest)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    platform::Routine Open(float duration);
    platform::Routine Close(float duration);
    void SetUp();
    void StartWait();
    void StopWait();
    bool IsOpen() const { return isOpen; }
    // Where a won thing rises from (inside the chest, under the lid).
    platform::Transform* Inside() const { return inside ? &inside->transform() : nullptr; }

    platform::Ref<platform::SceneObject> cover;
    platform::Ref<platform::SceneObject> inside;
    glm::vec3 closedAngles{0.0f};
    glm::vec3 openAngles{105.0f, 0.0f, 0.0f};  // swung back over the hinge

  private:
    platform::Routine Lid(glm::vec3 from, glm::vec3 to, float duration);
    platform::Routine DropIn();
    platform::Routine Wait();
    glm::vec3 baseScale{1.0f};
    glm::vec3 homePosition{0.0f};
    platform::RoutineId idle;
    bool isOpen = false;
};
