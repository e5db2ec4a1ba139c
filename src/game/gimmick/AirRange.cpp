/*
 * Spins an object until the first stage object enters its trigger, then ties the rope to that
 * object and goes dark. It works once: isArmed is cleared on the first catch and not set again
 * here.
 */
#include "game/gimmick/AirRange.h"

#include "framework/vibration/VornikVibration.h"
#include "game/gimmick/GimmickTrace.h"
#include "game/rope/BaseRope.h"
#include "game/rope/HangTarget3D.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/RendererComponent.h"

PLATFORM_COMPONENT(AirRange)

void AirRange::Fields(platform::FieldVisitor& v) {
    v("myRope", myRope);
}

void AirRange::OnEnable() {
    if (started) return;
    started = true;
    playCor = StartRoutine(Play());
}

platform::Routine AirRange::Play() {
    while (true) {
        // Scaled by the frame time, so the spin speed does not depend on the frame rate.
        transform().Rotate(glm::vec3(0.0f, 0.0f, kSpinDegreesPerSecond * platform::Time::DeltaTime()));
        co_await platform::NextFrame();
    }
}

void AirRange::OnTriggerEnter(platform::Collider* other) {
    if (!isArmed || !other || !other->gameObject()->CompareTag("StageObject")) return;
    // Only the collider and the renderers are switched off; the object itself stays.
    isArmed = false;
    if (auto* own = gameObject()->GetComponent<platform::Collider>()) own->SetEnabled(false);
    for (auto* look : gameObject()->GetComponentsInChildren<platform::RendererComponent>()) look->SetEnabled(false);
    platform::SceneObject* body = other->gameObject();
    // A collider without a HangTarget3D is taken as part of its parent, which gets the rope
    // instead; with no parent it is used itself.
    if (!body->GetComponent<HangTarget3D>() && body->transform().parent())
        body = body->transform().parent()->gameObject();
    if (myRope) myRope->CreateNode(body);
    StopRoutine(playCor);
    if (auto* vibration = Vornik::VornikVibration::Instance())
        vibration->Vibrate(Vornik::VornikVibration::Type::MEDIUM, 0.08f, 2);
    GimmickTrace::Write(*this, "tie");
}
