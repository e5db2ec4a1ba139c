#pragma once
// A simulated body of the 2D world (the plane z = 0). Its colliders are the 2D colliders on its
// object and on child objects without a nearer Rigidbody2D. Values with NaN or infinite parts
// are refused with an error naming the object.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics2d/PhysicsTypes2D.h"

namespace platform {

namespace physics2d_detail {
struct Body2DSlot;
class Box2DWorld;
}  // namespace physics2d_detail

class Rigidbody2D : public Component {
  public:
    PLATFORM_COMPONENT_NAME(Rigidbody2D)
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    float mass() const { return mass_; }
    void SetMass(float m);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float g);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D c);

    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float w);
    glm::vec2 position() const;
    float rotation() const;  // degrees
    glm::vec2 worldCenterOfMass() const;
    float inertia() const;

    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(const glm::vec2& localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const glm::vec2& force, const glm::vec2& position,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // A kinematic body travels there during the next step; other bodies are placed there.
    void MovePosition(const glm::vec2& position);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend struct physics2d_detail::Body2DSlot;
    friend class physics2d_detail::Box2DWorld;
    bool Refuse(const char* what, const glm::vec2& v) const;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    glm::vec2 velocity_{0.0f};  // kept while the body is not in the world
    float angularVelocity_ = 0.0f;
    physics2d_detail::Body2DSlot* slot_ = nullptr;
};

}  // namespace platform
