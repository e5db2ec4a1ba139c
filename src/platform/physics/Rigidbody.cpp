/*
 * Keeps a body's tuning and forwards motion requests to its Bullet body. slot_ is the link: while
 * it is null, velocities are only stored, reads fall back to the fields or the Transform, and
 * forces are dropped. OnEnable hands the body to the backend; disabling or destroying it removes
 * it through the world named in the slot. Float and vector input is checked before use, and
 * changes to mass, gravity, constraints or centre are passed on with BodySettingsChanged. Bullet's
 * body origin is the centre of mass, so poses are converted to and from the object's position with
 * slot_->com.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletWorld.h"

namespace platform {

PLATFORM_COMPONENT(Rigidbody)

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
std::string NameOf(const Component* c) {
    return c->gameObject() ? c->gameObject()->name() : std::string("?");
}
}  // namespace

Rigidbody::~Rigidbody() {
    // The slot names the world that holds the body, so removal goes there and not through
    // PhysicsWorld::Get().
    if (slot_) slot_->world->RemoveBody(this, true);
}

void Rigidbody::Fields(FieldVisitor& v) {
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("constraints", constraints_);
    v("maxAngularVelocity", maxAngularVelocity_);
    if (!v.loading()) return;
    // Bad tuning is reported against the file and field, and the body still behaves.
    auto where = [&](const char* field) {
        return v.context().file + ": " + FieldVisitor::Join(v.path(), field);
    };
    // The test is negated so that NaN, for which mass_ > 0 is false, also fails it. Kinematic
    // bodies are exempt because ApplyBodySettings gives them mass 0 whatever this field holds.
    if (!isKinematic_ && !(mass_ > 0 && std::isfinite(mass_))) {
        Log::Error(fmt::format("{}: a dynamic Rigidbody needs a mass above 0, got {}; using 1", where("mass"),
                               mass_));
        mass_ = 1.0f;
    }
    if (!(drag_ >= 0 && std::isfinite(drag_))) {
        Log::Error(fmt::format("{}: drag must be a number >= 0, got {}; using 0", where("drag"), drag_));
        drag_ = 0;
    }
    if (!(angularDrag_ >= 0 && std::isfinite(angularDrag_))) {
        Log::Error(fmt::format("{}: angularDrag must be a number >= 0, got {}; using 0.05",
                               where("angularDrag"), angularDrag_));
        angularDrag_ = 0.05f;
    }
    // Infinity passes here, unlike for drag, and means no limit: SetAngularVelocity then never
    // finds a length above it.
    if (!(maxAngularVelocity_ >= 0)) {
        Log::Error(fmt::format("{}: maxAngularVelocity must be >= 0, got {}; using 7",
                               where("maxAngularVelocity"), maxAngularVelocity_));
        maxAngularVelocity_ = 7.0f;
    }
}

void Rigidbody::OnEnable() {
    // Repeats the loading check because Fields lets a bad mass through on a kinematic body, which
    // may be made dynamic before it is enabled.
    if (!isKinematic_ && !(mass_ > 0 && std::isfinite(mass_))) {
        Log::Error(fmt::format("Rigidbody on '{}': a dynamic body needs a mass above 0, got {}; using 1",
                               NameOf(this), mass_));
        mass_ = 1.0f;
    }
    PhysicsWorld::Get().backend().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (slot_) slot_->world->RemoveBody(this);
}

void Rigidbody::OnDestroy() {
    if (slot_) slot_->world->RemoveBody(this);
}

// Returns true when the caller must drop the value, which has then been logged.
bool Rigidbody::Refuse(const char* what, const glm::vec3& value) const {
    if (Finite(value)) return false;
    Log::Error(fmt::format("Rigidbody on '{}': refused a non-finite {} ({}, {}, {})", NameOf(this), what,
                           value.x, value.y, value.z));
    return true;
}

void Rigidbody::SetMass(float m) {
    if (!(m > 0 && std::isfinite(m))) {
        Log::Error(fmt::format("Rigidbody on '{}': mass must be a number above 0, got {}; kept {}",
                               NameOf(this), m, mass_));
        return;
    }
    mass_ = m;
    if (slot_) slot_->world->BodySettingsChanged(*slot_);
}

void Rigidbody::SetDrag(float d) {
    if (!(d >= 0 && std::isfinite(d))) {
        Log::Error(fmt::format("Rigidbody on '{}': drag must be a number >= 0, got {}", NameOf(this), d));
        return;
    }
    drag_ = d;
}

void Rigidbody::SetAngularDrag(float d) {
    if (!(d >= 0 && std::isfinite(d))) {
        Log::Error(
            fmt::format("Rigidbody on '{}': angularDrag must be a number >= 0, got {}", NameOf(this), d));
        return;
    }
    angularDrag_ = d;
}

void Rigidbody::SetUseGravity(bool g) {
    useGravity_ = g;
    if (slot_) slot_->world->BodySettingsChanged(*slot_);
}

void Rigidbody::SetIsKinematic(bool k) {
    if (isKinematic_ == k) return;
    isKinematic_ = k;
    if (slot_) slot_->world->BodySettingsChanged(*slot_, true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (!slot_) return;
    // Notes where the centre of mass is now, since the transform's origin is that centre and not
    // the object's position. The world is told afterwards, so it sees the new value.
    slot_->frozenPosition = ToGlm(slot_->body->getWorldTransform().getOrigin());
    slot_->world->BodySettingsChanged(*slot_);
}

void Rigidbody::SetMaxAngularVelocity(float w) {
    if (!(w >= 0)) {
        Log::Error(
            fmt::format("Rigidbody on '{}': maxAngularVelocity must be >= 0, got {}", NameOf(this), w));
        return;
    }
    maxAngularVelocity_ = w;
}

glm::vec3 Rigidbody::velocity() const {
    return slot_ ? ToGlm(slot_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (Refuse("velocity", v)) return;
    velocity_ = v;
    if (!slot_ || isKinematic_) return;
    btRigidBody& body = *slot_->body;
    // The linear factor is 0 on frozen axes, and setLinearVelocity does not apply it itself. With
    // FreezePositionY, (3, 4, 0) reaches the body as (3, 0, 0), while velocity_ keeps (3, 4, 0).
    body.setLinearVelocity(ToBt(v) * body.getLinearFactor());
    // Setting a velocity does not wake a sleeping Bullet body, so without this the new speed would
    // have no effect until something else woke it.
    body.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return slot_ ? ToGlm(slot_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (Refuse("angular velocity", w)) return;
    glm::vec3 clamped = w;
    float len = glm::length(w);
    // Scales the whole vector so that the axis is kept: with a limit of 7, (0, 14, 0) is
    // multiplied by 0.5 and becomes (0, 7, 0).
    if (len > maxAngularVelocity_ && len > 0) clamped = w * (maxAngularVelocity_ / len);
    angularVelocity_ = clamped;
    if (!slot_ || isKinematic_) return;
    btRigidBody& body = *slot_->body;
    body.setAngularVelocity(ToBt(clamped) * body.getAngularFactor());
    body.activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    // Velocity at a point is v + w x r. With v zero, w (0, 2, 0) and r (1, 0, 0) the result is (0,
    // 0, -2). Here r starts at the object's position; for a live body it starts at the centre of
    // mass.
    if (!slot_) return velocity_ + glm::cross(angularVelocity_, worldPoint - transform().position());
    const btRigidBody& body = *slot_->body;
    return ToGlm(body.getVelocityInLocalPoint(ToBt(worldPoint) - body.getWorldTransform().getOrigin()));
}

glm::vec3 Rigidbody::centerOfMass() const {
    // RebuildBody works out this value from the colliders. Without a slot their volume centre is
    // not known, so an unset centre reads as zero.
    if (slot_) return slot_->com;
    return customCenterOfMass_ ? centerOfMass_ : glm::vec3(0.0f);
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    if (Refuse("centre of mass", local)) return;
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    if (slot_) slot_->world->BodySettingsChanged(*slot_, true);
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    if (slot_) slot_->world->BodySettingsChanged(*slot_, true);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (slot_) return ToGlm(slot_->body->getWorldTransform().getOrigin());
    return transform().position() + transform().rotation() * centerOfMass();
}

glm::vec3 Rigidbody::position() const {
    if (!slot_) return transform().position();
    const btTransform& t = slot_->body->getWorldTransform();
    // Undoes the centre of mass offset. With the origin at (0, 5, 0), no rotation and com (0, 1,
    // 0), the object is at (0, 4, 0).
    return ToGlm(t.getOrigin()) - ToGlm(t.getRotation()) * slot_->com;
}

glm::quat Rigidbody::rotation() const {
    return slot_ ? ToGlm(slot_->body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Refuse stands first so that a bad force is logged even when no body would take it.
    if (Refuse("force", force) || !slot_ || isKinematic_) return;
    btRigidBody& body = *slot_->body;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first makes the input an acceleration: mass 4
            // and input 8 give force 32, which again accelerates by 8.
            body.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // The apply calls respect the linear factor on their own, but this direct write has to
            // multiply by it to keep frozen axes still.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (Refuse("force", force) || Refuse("force position", worldPoint) || !slot_ || isKinematic_) return;
    btRigidBody& body = *slot_->body;
    btVector3 f = ToBt(force);
    // Bullet wants the lever arm from the centre of mass in world axes, so the origin is
    // subtracted and no rotation applied.
    btVector3 rel = ToBt(worldPoint) - body.getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body.applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(f * mass_, rel);
            break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (Refuse("torque", torque) || !slot_ || isKinematic_) return;
    btRigidBody& body = *slot_->body;
    btVector3 t = ToBt(torque);
    auto inertiaTimes = [&](const btVector3& w) {
        // World inertia times w: turn into the body frame, scale by the diagonal, turn back.
        const btMatrix3x3& r = body.getWorldTransform().getBasis();
        btVector3 local = r.transpose() * w;
        // localInertia is per unit mass. With 0.1 about an axis, mass 2 and w 5, the torque is 1,
        // which Bullet divides by the inertia 0.2 to get 5 back.
        return r * (local * slot_->localInertia * mass_);
    };
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body.applyTorque(inertiaTimes(t));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    AddTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
        Log::Error(fmt::format("Rigidbody on '{}': refused a non-finite explosion", NameOf(this)));
        return;
    }
    if (Refuse("explosion position", position) || !slot_ || isKinematic_) return;
    glm::vec3 com = worldCenterOfMass();
    float distance = glm::length(com - position);
    if (radius > 0 && distance > radius) return;
    glm::vec3 from = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    glm::vec3 dir = com - from;
    float len = glm::length(dir);
    // A body right at the lowered centre has no direction of its own and is pushed straight up,
    // which also avoids dividing by zero.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    // Fall-off is linear and uses the real distance, not the lowered centre. Force 10, radius 6, a
    // centre of mass 3 along x from the blast and upwardsModifier 4 give direction (0.6, 0.8, 0)
    // and magnitude 5, so the push is (3, 4, 0).
    float magnitude = radius > 0 ? force * (1.0f - distance / radius) : force;
    AddForce(dir * magnitude, mode);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (Refuse("position", p)) return;
    if (!slot_ || !isKinematic_) {
        transform().SetPosition(p);
        return;
    }
    // Keeps a rotation already requested by MoveRotation, so that the two calls combine in one
    // target instead of the later one undoing the earlier.
    glm::quat rot = slot_->hasKinematicTarget ? ToGlm(slot_->kinematicTarget.getRotation()) : rotation();
    slot_->kinematicTarget = slot_->FrameFor(p, rot);
    slot_->hasKinematicTarget = true;
}

void Rigidbody::MoveRotation(const glm::quat& r) {
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w))) {
        Log::Error(fmt::format("Rigidbody on '{}': refused a non-finite rotation", NameOf(this)));
        return;
    }
    glm::quat q = glm::normalize(r);
    if (!slot_ || !isKinematic_) {
        transform().SetRotation(q);
        return;
    }
    glm::vec3 pos = position();
    if (slot_->hasKinematicTarget) {
        const btTransform& t = slot_->kinematicTarget;
        // The target holds the centre of mass, so the object's position is recovered before
        // FrameFor adds the offset for the new rotation.
        pos = ToGlm(t.getOrigin()) - ToGlm(t.getRotation()) * slot_->com;
    }
    slot_->kinematicTarget = slot_->FrameFor(pos, q);
    slot_->hasKinematicTarget = true;
}

void Rigidbody::Sleep() {
    if (!slot_ || isKinematic_) return;
    btRigidBody& body = *slot_->body;
    // Motion is cleared as well, so that waking the body later does not resume its old speed.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (slot_) slot_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return slot_ && !isKinematic_ && !slot_->body->isActive();
}

}  // namespace platform
