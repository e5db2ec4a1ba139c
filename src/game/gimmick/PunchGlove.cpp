/*
 * Pushes a touched pin or body while isPunch is set; a first contact and a lasting one both end in
 * Punch.
 */
#include "game/gimmick/PunchGlove.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(PunchGlove)

void PunchGlove::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("power", power);
}

void PunchGlove::OnContactEnter(const platform::Collision& collision) {
    MapObject::OnContactEnter(collision);
    Punch(collision);
}

void PunchGlove::Punch(const platform::Collision& collision) {
    platform::SceneObject* target = collision.gameObject;
    if (!isPunch || !target || !collision.rigidbody) return;
    if (!target->CompareTag("Target") && !target->CompareTag("StageObject")) return;
    // VelocityChange leaves mass out, so a power of 2 adds 2 units per second to heavy and light
    // bodies alike, again on each call.
    collision.rigidbody->AddForce(transform().forward() * power, platform::ForceMode::VelocityChange);
}
