/*
 * Runs two endless routines on a driving car, one for the idle bounce and one for the push, and
 * leaves a car that doesn't drive to the plain hanging body's behaviour. Both start in OnEnable,
 * after the base has prepared the body.
 */
#include "game/rope/Car.h"

#include "framework/placement/BaseEffect.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

void Car::Fields(platform::FieldVisitor& v) {
    HangTarget3D::Fields(v);
    v("isDrive", isDrive);
    v("driveSpeed", driveSpeed);
}

void Car::OnEnable() {
    HangTarget3D::OnEnable();
    UpdateColor();
    if (!isDrive) return;
    smokeEffect = gameObject()->GetComponentInChildren<Vornik::BaseEffect>();
    if (smokeEffect) smokeEffect->Play();
    idlingCor_ = StartRoutine(Idling());
    StartRoutine(Drive());
}

void Car::UpdateColor() {
    // The car keeps the material of its template until stages carry their own colour schemes.
}

void Car::OnContactEnter(const platform::Collision& coll) {
    // A driving car rolls on without hit feedback.
    if (isDrive) return;
    HangTarget3D::OnContactEnter(coll);
}

platform::Routine Car::Idling() {
    while (true) {
        ChangeScale(glm::vec3(1.0f), glm::vec3(1.0f, 1.1f, 1.0f), 0.3f, nullptr);
        co_await platform::Wait(0.25f);
    }
}

platform::Routine Car::Drive() {
    // With the first push a frame later, a rope hung in the frame of enabling already counts.
    co_await platform::NextFrame();
    while (true) {
        // Asked anew every frame, so the push begins once the last rope lets go and pauses if
        // another takes hold.
        if (!IsHang() && myRb)
            myRb->AddForce(transform().right() * driveSpeed, platform::ForceMode::Acceleration);
        co_await platform::NextFrame();
    }
}

PLATFORM_COMPONENT(Car)
