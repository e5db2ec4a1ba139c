/*
 * Puts the body into one of two physics states when it is created, chosen by isFix. The base
 * OnCreate runs first, and InitState does nothing while myRb is unset.
 */
#include "game/rope/ToggleObj.h"

#include "platform/physics/Rigidbody.h"

void ToggleObj::Fields(platform::FieldVisitor& v) {
    HangTarget3D::Fields(v);
    v("isFix", isFix);
    v("myHingeJoint", myHingeJoint);
}

void ToggleObj::OnCreate() {
    HangTarget3D::OnCreate();
    InitState();
}

void ToggleObj::InitState() {
    if (!myRb) return;
    using C = platform::RigidbodyConstraints;
    if (isFix) {
        myRb->SetUseGravity(false);
        myRb->SetIsKinematic(true);
        myRb->SetConstraints(C::FreezeAll);
    } else {
        // A free body falls and swings in the x-y plane without turning.
        myRb->SetUseGravity(true);
        myRb->SetIsKinematic(false);
        myRb->SetConstraints(C::FreezePositionZ | C::FreezeRotation);
    }
}

void ToggleObj::ReleasedAll() {
    if (myHingeJoint) myHingeJoint->SetConnectedBody(nullptr);
}

PLATFORM_COMPONENT(ToggleObj)
