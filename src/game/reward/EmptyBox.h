#pragma once
// The lucky box of the lucky box room: it drops in, wobbles, and when opened squashes, throws its lid
// off and lets the prize - a still-locked pin skin of the second pin table - rise out of it, unlocked
// and worn at once. With every such skin won it opens all the same and grants nothing.
#include "framework/placement/MapObject.h"
#include "game/skin/SkinTable.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"

class EmptyBox : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(EmptyBox)

    void Fields(platform::FieldVisitor& v) override;
    void ShowOpening();
    void StopOpening();
    platform::Routine Open();
    const SkinInfo* GetPrizeInfo(GroupType& type);
    void ShowPrize();

    platform::Ref<platform::SceneObject> cover;
    platform::Ref<platform::Camera> targetCamera;  // the room's own camera, zoomed while opening
    const SkinInfo* Prize() const { return prize; }
    platform::SceneObject* PrizeModel() const { return prizeModel.get(); }

  private:
    platform::Routine Wobble();
    platform::Routine Zoom(float to, float duration);
    platform::RoutineId wobble;
    const SkinInfo* prize = nullptr;
    platform::Ref<platform::SceneObject> prizeModel;
};
