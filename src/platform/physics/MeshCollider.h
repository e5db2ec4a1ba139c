#pragma once
// A convex collider: the convex hull of a set of points (a mesh's vertices) in object space.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
  public:
    PLATFORM_COMPONENT_NAME(MeshCollider)
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    // The hull's points, usually the vertices of the mesh the object shows.
    void SetVertices(std::vector<glm::vec3> points);
    // Only convex hulls are simulated; a non-convex request is logged and treated as its hull.
    bool convex() const { return convex_; }
    void SetConvex(bool c);
    ColliderShape Shape() const override;
    void Fields(FieldVisitor& v) override;

  private:
    std::vector<glm::vec3> vertices_;
    bool convex_ = true;
};

}  // namespace platform
