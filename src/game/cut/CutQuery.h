#pragma once
// Where a finished swipe looks for ropes: a quick box sweep from the line's start along the line,
// then a thin slab lying along the drawn line. All on the plane z = 0.
#include <glm/glm.hpp>

struct CutQuery {
    // Quick test: an unrotated box swept from the start along the line.
    glm::vec3 sweepOrigin{0.0f};
    glm::vec3 sweepHalfExtents{0.5f, 2.0f, 0.0f};
    glm::vec3 sweepDirection{1.0f, 0.0f, 0.0f};
    float sweepDistance = 0.0f;
    // Gather: a slab centred on the line's middle, turned by the line's angle about z.
    glm::vec3 slabCenter{0.0f};
    glm::vec3 slabHalfExtents{0.0f, 0.18f, 0.2f};
    glm::vec3 slabEuler{0.0f};

    // From the line's world start S, world centre C, angle a (degrees) and world length d.
    static CutQuery FromLine(glm::vec2 start, glm::vec2 center, float angleDeg, float distanceInWorld);
};
