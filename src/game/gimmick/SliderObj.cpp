/*
 * Moves a platform to and fro by adding each frame's share of the way to slidePos and flipping
 * slideVec once the distance is passed. Clearing canSlide freezes position, direction and distance
 * covered together, so setting it again resumes the same trip.
 */
#include "game/gimmick/SliderObj.h"

#include "game/gimmick/GimmickTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(SliderObj)

void SliderObj::Fields(platform::FieldVisitor& v) {
    v("slideSpeed", slideSpeed);
    v("slideVec", slideVec);
    v("distance", distance);
    v("currentDistance", currentDistance);
    v("canSlide", canSlide);
}

void SliderObj::OnCreate() {
    myRb = gameObject()->GetComponent<platform::Rigidbody>();
    slidePos = transform().position();
}

void SliderObj::OnUpdate() {
    if (canSlide) Slide(platform::Time::DeltaTime());
}

void SliderObj::Slide(float dt) {
    // Stopped and started again (a spring on it bounced): carry on from where it stands.
    if (!myRb) slidePos = transform().position();
    slidePos += slideVec * slideSpeed * dt;
    if (myRb)
        myRb->MovePosition(slidePos);
    else
        transform().SetPosition(slidePos);
    currentDistance += slideSpeed * dt;
    if (currentDistance > distance) {
        // The overshoot becomes a negative start: with distance 5 and 5.2 covered it is -0.2, so
        // the way back runs 5.2 and ends where the trip began.
        currentDistance = distance - currentDistance;
        slideVec = -slideVec;
        GimmickTrace::Write(*this, "reverse");
    }
}
