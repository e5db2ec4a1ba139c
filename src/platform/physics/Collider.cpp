/*
 * Holds the settings common to the 3D colliders and keeps the physics world informed of them.
 * Enabling hands the collider to the world's backend; from then on slot_ is the link back, and
 * removal and change notices go through it. Without a slot, setters only store their value.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletWorld.h"

namespace platform {

Collider::~Collider() {
    if (slot_) slot_->world->RemoveCollider(this, true);
}

void Collider::SetCenter(const glm::vec3& c) {
    if (!(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z))) {
        Log::Error(fmt::format("{} on '{}': refused a non-finite center", TypeName(),
                               gameObject() ? gameObject()->name() : "?"));
        return;
    }
    center_ = c;
    MarkChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again returns early, so it does not mark the slot as changed.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    MarkChanged();
}

void Collider::SetMaterial(Asset<PhysicMaterial> m) {
    material_ = std::move(m);
    MarkChanged();
}

// While the slot is dirty its owner may be out of date, so the parents are walked instead,
// starting at the collider's own object and skipping bodies that are not active and enabled.
Rigidbody* Collider::attachedRigidbody() const {
    if (!slot_) return nullptr;
    if (slot_->dirty) {
        // Not resolved yet this frame: the nearest body above, as the next step will see it.
        for (SceneObject* o = gameObject(); o;
             o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
            if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
        return nullptr;
    }
    return slot_->owner ? slot_->owner->rb : nullptr;
}

void Collider::Fields(FieldVisitor& v) {
    v("center", center_);
    v("isTrigger", isTrigger_);
    v("material", material_);
    // The fields are already filled in at this point, so the check sees the loaded center.
    if (v.loading() && !(std::isfinite(center_.x) && std::isfinite(center_.y) && std::isfinite(center_.z)))
        throw LoadError(v.context().file, FieldVisitor::Join(v.path(), "center"), "must be finite");
}

void Collider::OnEnable() {
    PhysicsWorld::Get().backend().AddCollider(this);
}

void Collider::OnDisable() {
    if (slot_) slot_->world->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (slot_) slot_->world->RemoveCollider(this);
}

// Call this after the new value is stored, as the setters do.
void Collider::MarkChanged() {
    if (slot_) slot_->world->ColliderChanged(*slot_);
}

}  // namespace platform
