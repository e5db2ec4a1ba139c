#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace platform {

// A capsule along one local axis; `height` runs from the tip of one cap to the other.
class CapsuleCollider : public Collider {
  public:
    PLATFORM_COMPONENT_NAME(CapsuleCollider)
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }  // 0 = x, 1 = y, 2 = z
    void SetDirection(int axis);
    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace platform
