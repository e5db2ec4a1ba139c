/*
 * Turns a view-projection matrix into six inward-facing planes once, at construction, then answers
 * box and point tests from the sign of the distance to each plane.
 */
#include "platform/render/Frustum.h"

namespace platform {

Frustum::Frustum(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Clip space keeps -w <= x <= w, so w + x >= 0 gives row3 + row0 and w - x >= 0 gives row3 -
    // row0.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (auto& p : planes_) {
        float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const auto& p : planes_) {
        // Distance of the box corner farthest along the plane's inward normal.
        glm::vec3 n(p);
        float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& q) const {
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), q) + p.w < 0.0f) return false;
    return true;
}

}  // namespace platform
