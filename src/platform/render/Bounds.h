/*
 * Keeps a box as centre and half extents, which turns overlap tests into one distance comparison
 * per axis. Growing goes through the corners and back. There is no empty state: a default box is a
 * point at the origin, so encapsulating (2, 2, 2) gives a box from 0 to 2.
 */
#pragma once
// Axis-aligned box, by centre and half extents.
#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

namespace platform {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return Bounds((lo + hi) * 0.5f, hi - lo);
    }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    // The amount is the growth of the full size: 2 moves each face out by 1.
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
    bool Contains(const glm::vec3& p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& b) const {
        // Boxes that merely touch count as intersecting.
        glm::vec3 d = glm::abs(b.center - center), e = extents + b.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }

    // The axis-aligned box around this box carried through a placement matrix.
    Bounds Transformed(const glm::mat4& m) const {
        glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
        glm::mat3 a = glm::mat3(m);
        glm::vec3 e{0.0f};
        // Absolute values add up each axis's reach: a 45-degree turn of half extents 1 and 1
        // reaches 0.707 + 0.707 = 1.414.
        for (int col = 0; col < 3; ++col) e += glm::abs(a[col]) * extents[col];
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }
};

}  // namespace platform
