/*
 * Declares a 2D collider whose outline is a list of points that can be replaced or loaded.
 */
#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/physics2d/Collider2D.h"

namespace platform {

// Any simple polygon; concave ones are split into triangles.
class PolygonCollider2D : public Collider2D {
  public:
    PLATFORM_COMPONENT_NAME(PolygonCollider2D)
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> p);
    Collider2DShape Shape() const override;
    void Fields(FieldVisitor& v) override;

  private:
    // Starts as a 1 by 1 square centred on the origin, listed counter-clockwise.
    std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace platform
