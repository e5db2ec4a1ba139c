#include "game/gimmick/Cage.h"

#include "game/gimmick/GimmickTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(Cage)

void Cage::Fields(platform::FieldVisitor& v) {
    v("isLockOnAwake", isLockOnAwake);
    v("blockRb", blockRb);
}

void Cage::OnCreate() {
    // Unless told otherwise a cage locks its own body.
    if (!blockRb) blockRb = gameObject()->GetComponent<platform::Rigidbody>();
    if (!isLockOnAwake || !blockRb) return;
    blockRb->SetIsKinematic(true);
    blockRb->SetUseGravity(false);
    locked = true;
}

void Cage::OnStart() {
    // Told once the stage it belongs to has its id.
    if (locked) GimmickTrace::Write(*this, "lock");
}
