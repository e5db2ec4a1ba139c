/*
 * Stores a hinge's limits and motor speed in degrees and passes each change straight to the live
 * Box2D joint in radians, without a rebuild. With no joint built, the setters only keep the
 * values, and the angle and speed read as 0.
 */
#include "platform/physics2d/HingeJoint2D.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/detail/Box2DWorld.h"

namespace platform {

PLATFORM_COMPONENT(HingeJoint2D)

namespace {
b2RevoluteJoint* Revolute(physics2d_detail::Joint2DSlot* s) {
    // The cast is unchecked and relies on this slot holding a revolute joint. Null stands for both
    // a missing slot and one with no joint built.
    return s && s->handle ? static_cast<b2RevoluteJoint*>(s->handle) : nullptr;
}
}  // namespace

void HingeJoint2D::Fields(FieldVisitor& v) {
    Joint2D::Fields(v);
    v("useLimits", useLimits_);
    v("limits", limits_);
    v("useMotor", useMotor_);
    v("motor", motor_);
    if (v.loading() && (!std::isfinite(limits_.min) || !std::isfinite(limits_.max)))
        throw LoadError(v.context().file, FieldVisitor::Join(v.path(), "limits"), "must be finite");
}

void HingeJoint2D::SetUseLimits(bool u) {
    useLimits_ = u;
    // Reversed limits stay stored but are not enforced: min 30 with max -30 leaves the limit off.
    if (auto* r = Revolute(slot())) r->EnableLimit(u && limits_.max >= limits_.min);
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& l) {
    if (!std::isfinite(l.min) || !std::isfinite(l.max)) {
        Log::Error(fmt::format("HingeJoint2D on '{}': refused non-finite limits", gameObject()->name()));
        return;
    }
    limits_ = l;
    if (auto* r = Revolute(slot())) {
        // Box2D asserts that the lower limit is not above the upper, so reversed ones are held
        // back; -90 to 90 degrees goes in as about -1.57 to 1.57.
        if (l.max >= l.min) r->SetLimits(glm::radians(l.min), glm::radians(l.max));
        r->EnableLimit(useLimits_ && l.max >= l.min);
    }
}

void HingeJoint2D::SetUseMotor(bool u) {
    useMotor_ = u;
    if (auto* r = Revolute(slot())) r->EnableMotor(u);
}

void HingeJoint2D::SetMotor(const JointMotor2D& m) {
    if (!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque)) {
        Log::Error(fmt::format("HingeJoint2D on '{}': refused a non-finite motor", gameObject()->name()));
        return;
    }
    motor_ = m;
    if (auto* r = Revolute(slot())) {
        // Only the speed is an angle; the torque is passed on unconverted.
        r->SetMotorSpeed(glm::radians(m.motorSpeed));
        r->SetMaxMotorTorque(m.maxMotorTorque);
    }
}

float HingeJoint2D::jointAngle() const {
    auto* r = Revolute(slot());
    return r ? glm::degrees(r->GetJointAngle()) : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* r = Revolute(slot());
    return r ? glm::degrees(r->GetJointSpeed()) : 0.0f;
}

}  // namespace platform
