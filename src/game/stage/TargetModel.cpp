#include "game/stage/TargetModel.h"

#include "game/stage/BaseTarget.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Resources.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"

PLATFORM_COMPONENT(TargetModel)
PLATFORM_COMPONENT(GoldPinModel)
PLATFORM_COMPONENT(TargetPinRenderer)

void TargetModel::Fields(platform::FieldVisitor& v) {
    v("onCollideMat", onCollideMat);
    v("isReplica", isReplica);
}

void TargetModel::OnCreate() {
    if (isReplica) return;
    platform::Transform* parent = transform().parent();
    me = parent ? parent->gameObject()->GetComponent<BaseTarget>() : nullptr;
    // The placeholder mesh stays until a pin skin model replaces it (ChangeModel).
}

void GoldPinModel::OnCreate() {
    platform::Transform* parent = transform().parent();
    me = parent ? parent->gameObject()->GetComponent<BaseTarget>() : nullptr;
}

void TargetModel::OnCollide() {
    // The knocked pin tumbles on a capsule with its own material.
    if (auto* collider = gameObject()->GetComponent<platform::Collider>()) collider->SetEnabled(false);
    auto* capsule = gameObject()->AddComponent<platform::CapsuleCollider>();
    if (onCollideMat) capsule->SetMaterial(onCollideMat);
}

void TargetModel::ChangeModel() {
    if (isReplica) return;
    // Pin skins are not part of the game yet: the placeholder mesh is the pin's look.
}

void TargetModel::OnFrameOut() {
    if (isReplica || !me || !me->gameObject()->activeInHierarchy()) return;
    me->OnFrameOut();
    me->gameObject()->SetActive(false);
}
