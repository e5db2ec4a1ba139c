#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or above
// it; without one it is static. Run-time changes take effect at the next step.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/physics2d/PhysicsMaterial2D.h"

namespace platform {

class Rigidbody2D;
namespace physics2d_detail {
struct Collider2DSlot;
class Box2DWorld;
}  // namespace physics2d_detail

// The outline a 2D collider asks the world for, in its object's space before scale.
struct Collider2DShape {
    enum class Kind { Circle, Box, Polygon };
    Kind kind = Kind::Circle;
    glm::vec2 offset{0.0f};
    float radius = 0.5f;
    glm::vec2 size{1.0f};
    const std::vector<glm::vec2>* points = nullptr;
};

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    const glm::vec2& offset() const { return offset_; }
    void SetOffset(const glm::vec2& o);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t);
    const Asset<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(Asset<PhysicsMaterial2D> m);
    Rigidbody2D* attachedRigidbody() const;
    // Whether the point (world plane) lies inside this collider.
    bool OverlapPoint(const glm::vec2& point) const;

    virtual Collider2DShape Shape() const = 0;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    void MarkChanged();

  private:
    friend struct physics2d_detail::Collider2DSlot;
    friend class physics2d_detail::Box2DWorld;
    glm::vec2 offset_{0.0f};
    bool isTrigger_ = false;
    Asset<PhysicsMaterial2D> material_;
    physics2d_detail::Collider2DSlot* slot_ = nullptr;
};

}  // namespace platform
