/*
 * Holds a box's full edge lengths and reports them, with the base's offset, as the outline; a
 * newly set size marks the collider changed.
 */
#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/physics2d/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
  public:
    PLATFORM_COMPONENT_NAME(BoxCollider2D)
    const glm::vec2& size() const { return size_; }  // full edge lengths
    void SetSize(const glm::vec2& s);
    Collider2DShape Shape() const override;
    void Fields(FieldVisitor& v) override;

  private:
    glm::vec2 size_{1.0f};
};

}  // namespace platform
