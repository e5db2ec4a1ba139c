#pragma once
// Base of the 3D colliders. A collider belongs to the nearest Rigidbody on its object or above it
// (colliders on child objects form one compound body); without one it is static. Changes made at
// run time (size, centre, trigger flag, material, enabling) take effect at the next step.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicMaterial.h"

namespace platform {

class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
class BulletWorld;
}  // namespace physics_detail

// The shape a collider asks the world for, in the collider's own object space (before scale).
struct ColliderShape {
    enum class Kind { Sphere, Capsule, Box, Convex };
    Kind kind = Kind::Sphere;
    glm::vec3 center{0.0f};
    float radius = 0.5f;                             // sphere, capsule
    float height = 2.0f;                             // capsule, end to end
    int direction = 1;                               // capsule axis: 0 = x, 1 = y, 2 = z
    glm::vec3 halfExtents{0.5f};                     // box
    const std::vector<glm::vec3>* points = nullptr;  // convex hull
};

class Collider : public Component {
  public:
    ~Collider() override;

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // The physics material; empty means the default surface (friction 0.6, no bounce).
    const Asset<PhysicMaterial>& material() const { return material_; }
    void SetMaterial(Asset<PhysicMaterial> m);
    const Asset<PhysicMaterial>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(Asset<PhysicMaterial> m) { SetMaterial(std::move(m)); }

    // The body this collider belongs to, or null when it is static.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderShape Shape() const = 0;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Tells the world that the shape changed.
    void MarkChanged();

  private:
    friend struct physics_detail::ColliderSlot;
    friend class physics_detail::BulletWorld;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    Asset<PhysicMaterial> material_;
    physics_detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace platform
