/*
 * Declares a box-shaped collider that stores full edge lengths, a unit cube by default, and
 * describes itself to the physics world through Shape().
 */
#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
  public:
    PLATFORM_COMPONENT_NAME(BoxCollider)
    const glm::vec3& size() const { return size_; }  // full edge lengths
    void SetSize(const glm::vec3& s);
    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace platform
