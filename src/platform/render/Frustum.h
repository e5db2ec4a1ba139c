#pragma once
// The six planes of a view volume, from a view-projection matrix (OpenGL clip conventions).
#include <array>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

namespace platform {

class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);
    // True when some part of the box may be inside (conservative near the corners).
    bool Intersects(const Bounds& b) const;
    bool Contains(const glm::vec3& p) const;

  private:
    std::array<glm::vec4, 6> planes_;  // inside: dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace platform
