// Hinge joints: their constraints, limits, motors and springs, and breaking under load.
#include "platform/physics/detail/BulletWorld.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics_detail {

namespace {

// Builds a right-handed basis whose third column is z. btMatrix3x3 takes its values row by row, so
// each vector is spread over the rows to become a column. z must have unit length.
btMatrix3x3 BasisWithZ(const btVector3& z) {
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

}  // namespace

// Does nothing without a constraint, so callers need not check. The world lets go of the
// constraint before it is freed and both bodies forget the slot; the slot itself stays and can be
// built again.
void BulletWorld::RemoveConstraint(JointSlot& j) {
    if (!j.constraint) return;
    dynamics_->removeConstraint(j.constraint.get());
    if (j.a) std::erase(j.a->joints, &j);
    if (j.b) std::erase(j.b->joints, &j);
    j.a = nullptr;
    j.b = nullptr;
    j.constraint.reset();
}

// Expects a slot that holds no constraint. An early return leaves the slot unbuilt, with j.a and
// j.b untouched.
void BulletWorld::BuildConstraint(JointSlot& j) {
    HingeJoint* h = j.joint;
    Rigidbody* rbA = h->gameObject()->GetComponent<Rigidbody>();
    if (!rbA || !rbA->slot_) {
        if (!rbA && !j.reportedMissingBody)
            Log::Error(fmt::format("HingeJoint on '{}' needs a Rigidbody on the same object", ObjectName(h)));
        j.reportedMissingBody = true;
        return;
    }
    Rigidbody* rbB = h->connectedBody();
    BodySlot* A = rbA->slot_;
    BodySlot* B = rbB ? rbB->slot_ : nullptr;
    if (rbB && !B) return;  // the connected body is not in the world; the joint waits for it
    if (B == A) {
        Log::Error(fmt::format("HingeJoint on '{}' is connected to its own body", ObjectName(h)));
        return;
    }
    Transform& ta = h->transform();
    glm::vec3 pivot = ta.TransformPoint(h->anchor_);
    glm::vec3 axis = ta.rotation() * h->axis_;
    // Negating the comparison makes a NaN length fail as well.
    if (!(glm::length(axis) > 1e-6f) || !Finite(axis)) {
        Log::Error(fmt::format("HingeJoint on '{}' has no usable axis; using x", ObjectName(h)));
        axis = ta.rotation() * glm::vec3(1, 0, 0);
    }
    // Computed once and kept over rebuilds, so a joint built again after its bodies drifted still
    // pulls towards the first anchor. Without a connected body the anchor is a world position.
    if (h->autoConfigureConnectedAnchor_ && !h->connectedAnchorComputed_) {
        h->connectedAnchor_ = rbB ? rbB->transform().InverseTransformPoint(pivot) : pivot;
        h->connectedAnchorComputed_ = true;
    }
    glm::vec3 pivotB = rbB ? rbB->transform().TransformPoint(h->connectedAnchor_) : h->connectedAnchor_;
    if (!Finite(pivot) || !Finite(pivotB)) {
        Log::Error(fmt::format("HingeJoint on '{}': refused a non-finite anchor", ObjectName(h)));
        return;
    }
    btMatrix3x3 basis = BasisWithZ(ToBt(glm::normalize(axis)));
    // Both frames share one world basis, so the hinge angle is 0 in the pose where the constraint
    // is built; limits and spring targets count from there.
    btTransform frameA = A->body->getWorldTransform().inverse() * btTransform(basis, ToBt(pivot));
    btTransform frameB = btTransform(basis, ToBt(pivotB));
    if (B) frameB = B->body->getWorldTransform().inverse() * frameB;
    j.constraint =
        std::make_unique<btHingeConstraint>(*A->body, B ? *B->body : *fixedBody_, frameA, frameB, false);
    j.a = A;
    j.b = B;
    ApplyJointSettings(j);
    dynamics_->addConstraint(j.constraint.get(), !h->enableCollision_);
    A->joints.push_back(&j);
    if (B) B->joints.push_back(&j);
    if (B && !h->enableCollision_ && A->body->getBroadphaseHandle() && B->body->getBroadphaseHandle()) {
        // Drop any contact the two had before they were joined.
        broadphase_->getOverlappingPairCache()->removeOverlappingPair(
            A->body->getBroadphaseHandle(), B->body->getBroadphaseHandle(), dispatcher_.get());
    }
    A->body->activate(true);
    if (B) B->body->activate(true);
}

void BulletWorld::ApplyJointSettings(JointSlot& j) {
    HingeJoint* h = j.joint;
    btHingeConstraint& c = *j.constraint;
    const JointLimits& l = h->limits_;
    // A full turn limits nothing: -180 to 180 spans 360 and leaves the hinge free, while -45 to 90
    // spans 135 and is set as -0.785 to 1.571 radians.
    if (h->useLimits_ && l.max - l.min < 359.999f && l.max >= l.min) {
        c.setLimit(glm::radians(l.min), glm::radians(l.max), settings_.hingeLimitSoftness,
                   settings_.hingeLimitBias, 1.0f);
    } else {
        c.setLimit(1.0f, -1.0f);  // a lower bound above the upper one leaves the hinge free
    }
    // Bullet takes the motor's strength as an impulse per step, so the force is multiplied by the
    // step length: 50 at 0.02 s gives 1.
    if (h->useMotor_)
        c.enableAngularMotor(true, glm::radians(h->motor_.targetVelocity), h->motor_.force * lastDt_);
    else
        c.enableMotor(false);
    // BreakOverloadedJoints skips joints without feedback. Bullet keeps the pointer, so the slot
    // must outlive its constraint.
    bool breakable = (h->breakForce_ >= 0 && h->breakForce_ < kUnbreakable) ||
                     (h->breakTorque_ >= 0 && h->breakTorque_ < kUnbreakable);
    c.setJointFeedback(breakable ? &j.feedback : nullptr);
}

float BulletWorld::JointAngle(JointSlot& j) {
    return j.constraint ? j.constraint->getHingeAngle() : 0.0f;
}

// The bodies are woken first because RemoveConstraint clears j.a and j.b. The broken flag then
// keeps MarkJointDirty and JointChanged from bringing the joint back.
void BulletWorld::BreakJoint(JointSlot& j, float force) {
    if (j.a) j.a->body->activate(true);
    if (j.b) j.b->body->activate(true);
    RemoveConstraint(j);
    j.broken = true;
    breaks_.Add(j.joint, force);
}

// Springs pull hinges towards their target angles; a negative break force frees a body this step.
void BulletWorld::ApplySprings() {
    // A negative break force frees the body for this step.
    for (auto& j : joints_)
        if (j->constraint && j->joint->breakForce_ < 0) BreakJoint(*j, 0.0f);

    for (auto& j : joints_) {
        HingeJoint* h = j->joint;
        if (!j->constraint || !h->useSpring_) continue;
        btRigidBody& a = *j->a->body;
        btVector3 axis =
            a.getWorldTransform().getBasis() * j->constraint->getFrameOffsetA().getBasis().getColumn(2);
        btVector3 wb = j->b ? j->b->body->getAngularVelocity() : btVector3(0, 0, 0);
        float rate = (a.getAngularVelocity() - wb).dot(axis);
        // The angle grows as A turns about the axis relative to B, so this torque goes to A and
        // its opposite to B. With spring 10, damper 1, target 90 degrees, angle 0 and rate 0.5 it
        // is 15.71 - 0.5 = 15.21.
        float torque =
            h->spring_.spring * (glm::radians(h->spring_.targetPosition) - j->constraint->getHingeAngle()) -
            h->spring_.damper * rate;
        if (!std::isfinite(torque)) continue;
        a.applyTorque(axis * torque);
        a.activate(true);
        if (j->b) {
            j->b->body->applyTorque(-axis * torque);
            j->b->body->activate(true);
        }
    }
}

// Joints whose load passed their break force or torque in the step just taken.
void BulletWorld::BreakOverloadedJoints() {
    for (auto& j : joints_) {
        if (!j->constraint || !j->constraint->getJointFeedback()) continue;
        // Bullet does not solve sleeping bodies, so their feedback is left over from an earlier
        // step and must not be judged again.
        bool active = (j->a && j->a->body->isActive()) || (j->b && j->b->body->isActive());
        if (!active) continue;
        HingeJoint* h = j->joint;
        float force = j->feedback.m_appliedForceBodyA.length();
        float torque = j->feedback.m_appliedTorqueBodyA.length();
        if ((h->breakForce_ >= 0 && force > h->breakForce_) ||
            (h->breakTorque_ >= 0 && torque > h->breakTorque_))
            BreakJoint(*j, force);
    }
}

}  // namespace platform::physics_detail
