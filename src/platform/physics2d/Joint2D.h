#pragma once
// Base of the 2D joints: this object's Rigidbody2D tied to `connectedBody` (or the world).
// `anchor` is in this object's space, `connectedAnchor` in the connected body's (world space
// without one), computed from the anchor when autoConfigureConnectedAnchor is set. A joint whose
// reaction exceeds breakForce or breakTorque breaks (a negative break force at the next step): the
// object gets OnJointBreak and the joint component is destroyed. Disabling a joint releases it.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics2d/PhysicsTypes2D.h"

namespace platform {

class Rigidbody2D;
namespace physics2d_detail {
struct Joint2DSlot;
class Box2DWorld;
}  // namespace physics2d_detail

class Joint2D : public Component {
  public:
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    const glm::vec2& anchor() const { return anchor_; }
    void SetAnchor(const glm::vec2& a);
    const glm::vec2& connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const glm::vec2& a);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool a);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float f);
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float t);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool e);
    bool IsConnected() const;
    // Force and torque the joint applied in the last step.
    glm::vec2 reactionForce() const;
    float reactionTorque() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    void Rebuild();
    physics2d_detail::Joint2DSlot* slot() const { return slot_; }

  private:
    friend struct physics2d_detail::Joint2DSlot;
    friend class physics2d_detail::Box2DWorld;
    Ref<Rigidbody2D> connectedBody_;
    glm::vec2 anchor_{0.0f};
    glm::vec2 connectedAnchor_{0.0f};
    bool autoConfigureConnectedAnchor_ = true;
    bool connectedAnchorComputed_ = false;
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
    bool enableCollision_ = false;
    physics2d_detail::Joint2DSlot* slot_ = nullptr;
};

}  // namespace platform
