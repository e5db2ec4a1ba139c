#pragma once
// The lucky box of the lucky box room: it drops in, wobbles, and when opened squashes, throws its lid
// off and lets the prize - a still-locked pin skin of the second pin table - rise out of it, unlocked
// and worn at once. With every such skin won it opens all the same and grants nothing.
#include "framework/camera/Shake.h"
#include "framework/placement/BaseEffect.h"
#include "framework/placement/MapObject.h"
#include "game/reward/BackGlow.h"
#include "game/skin/SkinTable.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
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
    platform::Ref<Vornik::Shake> cameraShaker;     // shakes that camera as the box bursts
    platform::Ref<BackGlow> backGlow;              // the room's glow behind the box
    // The confetti of the opening and the sparkle while the box waits, made beside the box (its
    // squashes must not squash them).
    platform::Asset<platform::Template> confettiTemplate, smallConfettiTemplate;
    platform::Ref<Vornik::BaseEffect> confettiEffect, smallConfettiEffect;
    const SkinInfo* Prize() const { return prize; }
    platform::SceneObject* PrizeModel() const { return prizeModel.get(); }

  private:
    void MakeEffects();
    platform::Routine Wobble();
    platform::Routine RisePrize();
    platform::Routine Zoom(float to, float duration);
    platform::RoutineId wobble;
    const SkinInfo* prize = nullptr;
    platform::Ref<platform::SceneObject> prizeModel;
};
