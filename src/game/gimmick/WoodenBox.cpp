/*
 * Breaks a crate once and plays its falling apart. A hard enough contact, or a caller such as
 * WoodenBoxArea, leads to Break, which sets isBroken, switches the colliders off and calls
 * PlayEffect. That gives the planks bodies of their own and starts FadePlanks, which shrinks and
 * deactivates them.
 */
#include "game/gimmick/WoodenBox.h"

#include "framework/vibration/VornikVibration.h"
#include "game/gimmick/GimmickTrace.h"
#include "game/gimmick/RandomSpin.h"
#include "game/gimmick/WoodenBoxArea.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(WoodenBox)

void WoodenBox::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("breakPower", breakPower);
}

void WoodenBox::OnContactEnter(const platform::Collision& collision) {
    MapObject::OnContactEnter(collision);
    if (isBroken || !collision.gameObject || !collision.rigidbody) return;
    if (!collision.gameObject->CompareTag("StageObject")) return;
    // With breakPower 2, a hit at 1.9 is dropped and one at 2.0 breaks. Ignores is asked only
    // about hits that are fast enough.
    if (glm::length(collision.relativeVelocity) < breakPower || Ignores(collision)) return;
    Break();
}

void WoodenBox::Break() {
    // Callers can come here without the contact check, and a second run would add bodies to the
    // planks again.
    if (isBroken) return;
    isBroken = true;
    if (auto* vibration = Vornik::VornikVibration::Instance())
        vibration->Vibrate(Vornik::VornikVibration::Type::MEDIUM, 4.0f, 1);
    // Done before the planks get their bodies, so they do not knock into each other or the ball.
    for (platform::Collider* c : gameObject()->GetComponentsInChildren<platform::Collider>(true))
        c->SetEnabled(false);
    PlayEffect();
    GimmickTrace::Write(*this, "break");
}

void WoodenBox::PlayEffect() {
    if (auto* rb = gameObject()->GetComponent<platform::Rigidbody>()) {
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
        rb->SetUseGravity(false);
        // With its colliders off, the box would fall and take its child planks along, so its own
        // body is stopped and held.
        rb->SetIsKinematic(true);
    }
    const glm::vec3 centre = transform().position();
    std::vector<platform::Ref<platform::SceneObject>> planks;
    // Walks a copy of the child list, so a change to the children cannot upset the loop.
    for (platform::Transform* child : std::vector<platform::Transform*>(transform().children())) {
        platform::SceneObject* plank = child->gameObject();
        // The directional trigger is part of the box, not a plank.
        if (plank->GetComponent<WoodenBoxArea>()) continue;
        auto* rb = plank->AddComponent<platform::Rigidbody>();
        rb->AddExplosionForce(kBurstForce, centre, kBurstRadius, kBurstUpwards,
                              platform::ForceMode::VelocityChange);
        rb->AddTorque(RandomSpin::Next(-30, 30), platform::ForceMode::VelocityChange);
        planks.emplace_back(plank);
    }
    StartRoutine(FadePlanks(std::move(planks)));
}

// Takes the list by value because the routine outlives the call that starts it; the Refs let it
// skip planks that are gone.
platform::Routine WoodenBox::FadePlanks(std::vector<platform::Ref<platform::SceneObject>> planks) {
    co_await platform::Wait(kPlankLife);
    std::vector<glm::vec3> scales;
    // A missing plank still gets an entry, which keeps scales and planks on the same index.
    for (auto& p : planks) scales.push_back(p ? p->transform().localScale() : glm::vec3(0.0f));
    // Each frame scales from the stored size, so the shrink does not compound: at 0.1 of 0.4
    // seconds a plank is at 0.75 of its size.
    for (float t = 0.0f; t < kPlankFade; t += platform::Time::DeltaTime()) {
        for (size_t i = 0; i < planks.size(); ++i)
            if (planks[i]) planks[i]->transform().SetLocalScale(scales[i] * (1.0f - t / kPlankFade));
        co_await platform::NextFrame();
    }
    // The loop ends before the factor is set to zero, so what is left of each plank is hidden
    // here.
    for (auto& p : planks)
        if (p) p->SetActive(false);
}
