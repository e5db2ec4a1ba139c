#pragma once
// A hinge between this object's Rigidbody and `connectedBody` (or the world when it has none).
// `anchor` is in this object's space, `connectedAnchor` in the connected body's space (world space
// without one); with autoConfigureConnectedAnchor it is computed where the anchor stands when the
// joint is made. Limits are degrees about `axis` from the pose the joint was made in.
// A joint breaks when the force it carries exceeds breakForce (a negative break force breaks it at
// the next step): the joint's object gets OnJointBreak and the joint component is destroyed.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Rigidbody;
namespace physics_detail {
struct JointSlot;
class BulletWorld;
}  // namespace physics_detail

class HingeJoint : public Component {
  public:
    PLATFORM_COMPONENT_NAME(HingeJoint)
    ~HingeJoint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    const glm::vec3& anchor() const { return anchor_; }
    void SetAnchor(const glm::vec3& a);
    const glm::vec3& connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const glm::vec3& a);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool a);
    const glm::vec3& axis() const { return axis_; }
    void SetAxis(const glm::vec3& a);

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool u);
    const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& l);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool u);
    const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& m);
    bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool u);
    const JointSpring& spring() const { return spring_; }
    void SetSpring(const JointSpring& s);

    float breakForce() const { return breakForce_; }
    void SetBreakForce(float f);
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float t);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool e);

    // Current hinge angle in degrees and its rate in degrees per second.
    float angle() const;
    float velocity() const;
    // Whether the joint currently holds in the world (made, not broken).
    bool IsConnected() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend struct physics_detail::JointSlot;
    friend class physics_detail::BulletWorld;
    void Rebuild();      // frames changed: the constraint is made again at the next step
    void Reconfigure();  // limits, motor or thresholds changed

    Ref<Rigidbody> connectedBody_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 connectedAnchor_{0.0f};
    bool autoConfigureConnectedAnchor_ = true;
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    bool useLimits_ = false;
    JointLimits limits_;
    bool useMotor_ = false;
    JointMotor motor_;
    bool useSpring_ = false;
    JointSpring spring_;
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
    bool enableCollision_ = false;
    bool connectedAnchorComputed_ = false;
    physics_detail::JointSlot* slot_ = nullptr;
};

}  // namespace platform
