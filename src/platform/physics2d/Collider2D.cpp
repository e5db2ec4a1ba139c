/*
 * Ties a collider component to its slot in the 2D world: enabling registers it, while disabling,
 * destroying or deleting it takes it out. A collider that is not registered has no slot, so the
 * slot is tested before each use. Setters store the new value first and then report the slot as
 * changed, leaving the rebuilding to the world.
 */
#include "platform/physics2d/Collider2D.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/detail/Box2DWorld.h"

namespace platform {

Collider2D::~Collider2D() {
    if (slot_) slot_->world->RemoveCollider(this, true);
}

void Collider2D::SetOffset(const glm::vec2& o) {
    if (!std::isfinite(o.x) || !std::isfinite(o.y)) {
        Log::Error(fmt::format("{} on '{}': refused a non-finite offset", TypeName(),
                               gameObject() ? gameObject()->name() : "?"));
        return;
    }
    offset_ = o;
    MarkChanged();
}

void Collider2D::SetIsTrigger(bool t) {
    if (isTrigger_ == t) return;
    isTrigger_ = t;
    MarkChanged();
}

void Collider2D::SetSharedMaterial(Asset<PhysicsMaterial2D> m) {
    material_ = std::move(m);
    MarkChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!slot_) return nullptr;
    // While the slot waits to be rebuilt its owner may be out of date, so the hierarchy is
    // searched instead, from this object upwards: the nearest active body wins, and a disabled one
    // is passed over.
    if (slot_->dirty) {
        for (SceneObject* o = gameObject(); o;
             o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
            if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
        return nullptr;
    }
    return slot_->owner ? slot_->owner->rb : nullptr;
}

bool Collider2D::OverlapPoint(const glm::vec2& point) const {
    if (!slot_) return false;
    // Pending changes are applied first so that the fixtures match the fields; the slot is tested
    // again because it may not be the same afterwards.
    PhysicsWorld2D::Get().Sync();
    if (!slot_) return false;
    for (b2Fixture* f : slot_->fixtures)
        if (f->TestPoint(physics2d_detail::ToB2(point))) return true;
    return false;
}

void Collider2D::Fields(FieldVisitor& v) {
    v("offset", offset_);
    v("isTrigger", isTrigger_);
    v("sharedMaterial", material_);
    // Loading writes the field directly, without the check in SetOffset().
    if (v.loading() && !(std::isfinite(offset_.x) && std::isfinite(offset_.y)))
        throw LoadError(v.context().file, FieldVisitor::Join(v.path(), "offset"), "must be finite");
}

void Collider2D::OnEnable() {
    PhysicsWorld2D::Get().backend().AddCollider(this);
}

void Collider2D::OnDisable() {
    if (slot_) slot_->world->RemoveCollider(this);
}

void Collider2D::OnDestroy() {
    if (slot_) slot_->world->RemoveCollider(this);
}

void Collider2D::MarkChanged() {
    if (slot_) slot_->world->ColliderChanged(*slot_);
}

}  // namespace platform
