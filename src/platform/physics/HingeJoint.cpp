/*
 * Stores a hinge's settings and passes changes on to the physics world that holds the joint.
 * Enabling adds the joint to the world's backend, and slot_ then links it to its Bullet
 * constraint. Setters that move the joint's frames, change the bodies or switch their collision
 * ask for a rebuild; limits, motor and break thresholds only need a reconfigure. The angle and
 * velocity are read from the live constraint, so they are 0 while there is none.
 */
#include "platform/physics/HingeJoint.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletWorld.h"

namespace platform {

PLATFORM_COMPONENT(HingeJoint)

using physics_detail::ToGlm;

namespace {
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Anchors are finite points; a break force or torque may be infinite: the joint never breaks.
constexpr FieldRange kPoint = FieldRange::Any();
constexpr FieldRange kLoad = FieldRange::Any().InfinityAs(kUnbreakable);
}  // namespace

HingeJoint::~HingeJoint() {
    if (slot_) slot_->world->RemoveJoint(this);
}

void HingeJoint::Fields(FieldVisitor& v) {
    v("connectedBody", connectedBody_);
    v("anchor", anchor_, kPoint);
    v("connectedAnchor", connectedAnchor_, kPoint);
    v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
    v("axis", axis_);
    v("useLimits", useLimits_);
    v("limits", limits_);
    v("useMotor", useMotor_);
    v("motor", motor_);
    v("useSpring", useSpring_);
    v("spring", spring_);
    v("breakForce", breakForce_, kLoad);
    v("breakTorque", breakTorque_, kLoad);
    v("enableCollision", enableCollision_);
    // The checks below apply to loaded data only; saving or inspecting stops here. By now the
    // fields hold the loaded values.
    if (!v.loading()) return;
    auto fail = [&](const char* field, const char* msg) {
        throw LoadError(v.context().file, FieldVisitor::Join(v.path(), field), msg);
    };
    // Finite must be tested too: the length of a NaN axis is NaN, which is not less than 1e-6 and
    // would pass. The axis need not have unit length, so (0, 0, 2) is accepted.
    if (!Finite(axis_) || glm::length(axis_) < 1e-6f) fail("axis", "must be a finite, non-zero direction");
    if (!std::isfinite(limits_.min) || !std::isfinite(limits_.max)) fail("limits", "must be finite");
    connectedAnchorComputed_ = false;
}

// Clearing the flag first means an anchor worked out for an earlier enabling does not count as
// current when the joint is added again.
void HingeJoint::OnEnable() {
    connectedAnchorComputed_ = false;
    PhysicsWorld::Get().backend().AddJoint(this);
}

void HingeJoint::OnDisable() {
    if (slot_) slot_->world->RemoveJoint(this);
}

void HingeJoint::OnDestroy() {
    if (slot_) slot_->world->RemoveJoint(this);
}

// The flag passed to JointChanged is the only difference from Reconfigure: true asks for the
// constraint to be made anew.
void HingeJoint::Rebuild() {
    if (slot_) slot_->world->JointChanged(*slot_, true);
}

void HingeJoint::Reconfigure() {
    if (slot_) slot_->world->JointChanged(*slot_, false);
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    // The connected anchor is in the connected body's space, so one computed for the previous body
    // means nothing for the new one.
    connectedBody_ = body;
    connectedAnchorComputed_ = false;
    Rebuild();
}

void HingeJoint::SetAnchor(const glm::vec3& a) {
    if (!Finite(a)) {
        Log::Error(fmt::format("HingeJoint on '{}': refused a non-finite anchor", gameObject()->name()));
        return;
    }
    anchor_ = a;
    // An automatic connected anchor follows from where this anchor stands, so moving it makes the
    // computed one stale.
    connectedAnchorComputed_ = false;
    Rebuild();
}

void HingeJoint::SetConnectedAnchor(const glm::vec3& a) {
    if (!Finite(a)) {
        Log::Error(
            fmt::format("HingeJoint on '{}': refused a non-finite connected anchor", gameObject()->name()));
        return;
    }
    connectedAnchor_ = a;
    // With automatic anchors on, the flag marks this value as already computed. Changing the
    // anchor, the connected body or the automatic setting clears it again, as does enabling the
    // joint.
    connectedAnchorComputed_ = autoConfigureConnectedAnchor_;  // a value set by hand is kept
    Rebuild();
}

void HingeJoint::SetAutoConfigureConnectedAnchor(bool a) {
    autoConfigureConnectedAnchor_ = a;
    connectedAnchorComputed_ = false;
    Rebuild();
}

void HingeJoint::SetAxis(const glm::vec3& a) {
    if (!Finite(a) || glm::length(a) < 1e-6f) {
        Log::Error(fmt::format("HingeJoint on '{}': refused axis ({}, {}, {})", gameObject()->name(), a.x,
                               a.y, a.z));
        return;
    }
    axis_ = a;
    Rebuild();
}

void HingeJoint::SetUseLimits(bool u) {
    useLimits_ = u;
    Reconfigure();
}

void HingeJoint::SetLimits(const JointLimits& l) {
    if (!std::isfinite(l.min) || !std::isfinite(l.max)) {
        Log::Error(fmt::format("HingeJoint on '{}': refused non-finite limits", gameObject()->name()));
        return;
    }
    limits_ = l;
    Reconfigure();
}

void HingeJoint::SetUseMotor(bool u) {
    useMotor_ = u;
    Reconfigure();
}

void HingeJoint::SetMotor(const JointMotor& m) {
    if (!std::isfinite(m.targetVelocity) || !std::isfinite(m.force)) {
        Log::Error(fmt::format("HingeJoint on '{}': refused a non-finite motor", gameObject()->name()));
        return;
    }
    motor_ = m;
    Reconfigure();
}

void HingeJoint::SetUseSpring(bool u) {
    useSpring_ = u;
}

void HingeJoint::SetSpring(const JointSpring& s) {
    if (!std::isfinite(s.spring) || !std::isfinite(s.damper) || !std::isfinite(s.targetPosition)) {
        Log::Error(fmt::format("HingeJoint on '{}': refused a non-finite spring", gameObject()->name()));
        return;
    }
    spring_ = s;
}

void HingeJoint::SetBreakForce(float f) {
    if (kLoad.Refuses(this, "breakForce", f)) return;
    // Accepted maps an infinite load to kUnbreakable, so the stored threshold matches what a
    // loaded field would hold.
    breakForce_ = static_cast<float>(kLoad.Accepted(f));
    Reconfigure();
}

void HingeJoint::SetBreakTorque(float t) {
    if (kLoad.Refuses(this, "breakTorque", t)) return;
    breakTorque_ = static_cast<float>(kLoad.Accepted(t));
    Reconfigure();
}

void HingeJoint::SetEnableCollision(bool e) {
    enableCollision_ = e;
    Rebuild();
}

float HingeJoint::angle() const {
    if (!slot_ || !slot_->constraint) return 0.0f;
    return glm::degrees(physics_detail::BulletWorld::JointAngle(*slot_));
}

// The rate is the spin of this body relative to the other, measured along the hinge axis: turning
// at pi radians per second about it against a still body gives 180.
float HingeJoint::velocity() const {
    if (!slot_ || !slot_->constraint || !slot_->a) return 0.0f;
    btHingeConstraint& c = *slot_->constraint;
    const btRigidBody& a = *slot_->a->body;
    // Bullet's hinge turns about the z axis of its frame, which is column 2; the body's rotation
    // brings it into world space, where the angular velocities are given.
    btVector3 axis = a.getWorldTransform().getBasis() * c.getFrameOffsetA().getBasis().getColumn(2);
    // Without a second body the hinge is fixed to the world, which does not turn.
    btVector3 wb = slot_->b ? slot_->b->body->getAngularVelocity() : btVector3(0, 0, 0);
    return glm::degrees((a.getAngularVelocity() - wb).dot(axis));
}

bool HingeJoint::IsConnected() const {
    return slot_ && slot_->constraint && !slot_->broken;
}

}  // namespace platform
