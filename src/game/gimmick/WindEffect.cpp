/*
 * Keeps a list of the balloon bodies in the trigger and pushes them on each physics step while
 * isActive is set. The enter and exit handlers reduce a collider to its balloon through
 * BalloonBodyOf and count colliders under that body's id. The list is kept up while the wind is
 * off, so balloons already inside are pushed once Active is called.
 */
#include "game/gimmick/WindEffect.h"

#include <algorithm>

#include "game/gimmick/GimmickTrace.h"
#include "game/rope/BalloonModel.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(WindEffect)

WindEffect::TargetInfo::TargetInfo(int _id, platform::Rigidbody* _rb) : id(_id), rb(_rb) {}

void WindEffect::Fields(platform::FieldVisitor& v) {
    v("windPower", windPower);
    v("isActive", isActive);
}

void WindEffect::OnCreate() {
    BaseEffect::OnCreate();
    targetList.clear();
}

void WindEffect::OnFixedUpdate() {
    if (isActive) Wind(platform::Time::FixedDeltaTime());
}

void WindEffect::Wind(float dt) {
    // Scaled by the step before it is handed over: a windPower of 500 at a step of 0.02 gives a
    // force of 10.
    const glm::vec3 force = transform().right() * static_cast<float>(windPower) * dt;
    // An entry whose Ref has gone empty is passed over here, not removed.
    for (TargetInfo& target : targetList)
        if (target.rb) target.rb->AddForce(force);
}

// Expects a fixed shape: the collider's direct parent carries the BalloonModel, and that model's
// parent carries the Rigidbody. Parents tagged "Target" or "rope2D" are refused even when the
// shape fits.
platform::Rigidbody* WindEffect::BalloonBodyOf(platform::Collider* other) {
    if (!other) return nullptr;
    platform::Transform* model = other->transform().parent();
    if (!model || !model->gameObject()->GetComponent<BalloonModel>()) return nullptr;
    platform::Transform* balloon = model->parent();
    if (!balloon) return nullptr;
    platform::SceneObject* body = balloon->gameObject();
    if (body->CompareTag("Target") || body->CompareTag("rope2D")) return nullptr;
    return body->GetComponent<platform::Rigidbody>();
}

// The pointer leads into the vector, so adding or erasing an entry may invalidate it; use it at
// once.
WindEffect::TargetInfo* WindEffect::Find(int id) {
    auto it = std::find_if(targetList.begin(), targetList.end(), [id](const TargetInfo& t) { return t.id == id; });
    return it == targetList.end() ? nullptr : &*it;
}

bool WindEffect::HasTarget(int id) const {
    return std::any_of(targetList.begin(), targetList.end(), [id](const TargetInfo& t) { return t.id == id; });
}

// An id that is not listed changes nothing.
void WindEffect::RemoveTarget(int id) {
    auto it = std::find_if(targetList.begin(), targetList.end(), [id](const TargetInfo& t) { return t.id == id; });
    if (it != targetList.end()) targetList.erase(it);
}

void WindEffect::OnTriggerEnter(platform::Collider* other) {
    platform::Rigidbody* rb = BalloonBodyOf(other);
    if (!rb) return;
    const int id = rb->gameObject()->GetInstanceID();
    if (TargetInfo* known = Find(id)) {
        // A balloon with three colliders counts 1, 2, 3 on the way in and 2, 1, 0 on the way out,
        // and is dropped only at 0.
        ++known->collidersInside;
        return;
    }
    targetList.emplace_back(id, rb);
    targetList.back().collidersInside = 1;
    GimmickTrace::Write(*this, "blow");
}

void WindEffect::OnTriggerExit(platform::Collider* other) {
    platform::Rigidbody* rb = BalloonBodyOf(other);
    if (!rb) return;
    const int id = rb->gameObject()->GetInstanceID();
    // A balloon drifts on as it was pushed once it is out of the wind.
    if (TargetInfo* known = Find(id); known && --known->collidersInside <= 0) RemoveTarget(id);
}
