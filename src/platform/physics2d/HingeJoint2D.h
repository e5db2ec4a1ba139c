/*
 * A pin joint whose optional limits and motor can be changed while it is live; angles are given
 * and read in degrees, though Box2D works in radians.
 */
#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/physics2d/Joint2D.h"

namespace platform {

class HingeJoint2D : public Joint2D {
  public:
    PLATFORM_COMPONENT_NAME(HingeJoint2D)
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool u);
    const JointAngleLimits2D& limits() const { return limits_; }
    void SetLimits(const JointAngleLimits2D& l);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool u);
    const JointMotor2D& motor() const { return motor_; }
    void SetMotor(const JointMotor2D& m);
    float jointAngle() const;  // degrees, this body relative to the connection
    float jointSpeed() const;  // degrees per second
    void Fields(FieldVisitor& v) override;

  private:
    friend class physics2d_detail::Box2DWorld;
    bool useLimits_ = false;
    // In degrees; they take effect only while useLimits_ is set and max is not below min.
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace platform
