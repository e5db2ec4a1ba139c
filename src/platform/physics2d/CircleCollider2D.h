/*
 * Keeps one radius, in the object's space before scale, which is reported with the base's offset
 * and checked before it is replaced.
 */
#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/physics2d/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
  public:
    PLATFORM_COMPONENT_NAME(CircleCollider2D)
    float radius() const { return radius_; }
    void SetRadius(float r);
    Collider2DShape Shape() const override;
    void Fields(FieldVisitor& v) override;

  private:
    float radius_ = 0.5f;
};

}  // namespace platform
