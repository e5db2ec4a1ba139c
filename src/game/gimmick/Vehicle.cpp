/*
 * Puts stage bodies under the vehicle while they are in its trigger and under another parent when
 * they leave. rideObjDic, keyed by the body's instance id, records the riders: OnTriggerStay adds
 * an id once, and OnTriggerExit acts only on ids it finds there.
 */
#include "game/gimmick/Vehicle.h"

#include "game/gimmick/GimmickTrace.h"
#include "game/stage/Stage.h"
#include "game/stage/StageObject.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

PLATFORM_COMPONENT(Vehicle)

namespace {
// The tag must be on the collider's own object, but the StageObject may sit there or on the direct
// parent, so colliders one level below the body count too.
StageObject* StageObjectOf(platform::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("StageObject")) return nullptr;
    if (auto* body = other->gameObject()->GetComponent<StageObject>()) return body;
    platform::Transform* parent = other->transform().parent();
    return parent ? parent->gameObject()->GetComponent<StageObject>() : nullptr;
}
}  // namespace

void Vehicle::Fields(platform::FieldVisitor& v) {
    v("oyaParent", oyaParent);
}

void Vehicle::OnCreate() {
    rideObjDic.clear();
}

void Vehicle::OnTriggerStay(platform::Collider* other) {
    StageObject* body = StageObjectOf(other);
    if (!body) return;
    const int id = body->gameObject()->GetInstanceID();
    // Stay is reported again and again while the body is inside; this keeps it from being
    // reparented each time.
    if (IsRiding(id)) return;
    body->transform().SetParent(&transform(), true);
    rideObjDic[id] = body->gameObject();
    GimmickTrace::Write(*this, "ride");
}

void Vehicle::OnTriggerExit(platform::Collider* other) {
    StageObject* body = StageObjectOf(other);
    if (!body) return;
    auto it = rideObjDic.find(body->gameObject()->GetInstanceID());
    if (it == rideObjDic.end()) return;
    rideObjDic.erase(it);
    // Without a drop-off place the body stays in its stage, so a retry still clears it away.
    platform::Transform* dropOff = oyaParent ? &oyaParent->transform() : nullptr;
    // The order is oyaParent, then the Stage above the vehicle; with neither, a null parent is
    // passed on.
    if (!dropOff)
        if (auto* stage = gameObject()->GetComponentInParent<Stage>()) dropOff = &stage->transform();
    body->transform().SetParent(dropOff, true);
    GimmickTrace::Write(*this, "leave");
}
