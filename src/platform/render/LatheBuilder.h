#pragma once
// The lathe with normals given per profile point (outward, in the radius-height plane), for shapes
// whose exact normals are known (spheres, capsules).
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace platform {

std::shared_ptr<Mesh> LatheWithNormals(const std::vector<glm::vec2>& profile,
                                       const std::vector<glm::vec2>& normals, int segments);

}  // namespace platform
