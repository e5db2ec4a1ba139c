/*
 * A collider with a radius, 0.5 by default, that is changed through SetRadius and overrides
 * Collider's shape and field hooks.
 */
#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
  public:
    PLATFORM_COMPONENT_NAME(SphereCollider)
    float radius() const { return radius_; }
    void SetRadius(float r);
    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

  private:
    float radius_ = 0.5f;
};

}  // namespace platform
