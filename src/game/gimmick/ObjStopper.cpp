/*
 * Freezes the bodies below this object at creation and frees the same ones in Active.
 */
#include "game/gimmick/ObjStopper.h"

#include "game/gimmick/GimmickTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(ObjStopper)

void ObjStopper::OnCreate() {
    rbList.clear();
    for (platform::Rigidbody* rb : gameObject()->GetComponentsInChildren<platform::Rigidbody>(true)) {
        rb->SetUseGravity(false);
        rb->SetIsKinematic(true);
        rbList.emplace_back(rb);
    }
}

void ObjStopper::Active() {
    // Only bodies found at creation are released; any destroyed since then are skipped.
    for (auto& rb : rbList)
        if (rb) {
            rb->SetUseGravity(true);
            rb->SetIsKinematic(false);
        }
    GimmickTrace::Write(*this, "release");
}
