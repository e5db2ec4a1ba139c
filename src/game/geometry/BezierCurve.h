#pragma once
// Sampling of a cubic Bézier curve (rope sections).
#include <vector>

#include <glm/glm.hpp>

class BezierCurve {
  public:
    static glm::vec3 DeCasteljausAlgorithm(const glm::vec3& A, const glm::vec3& B, const glm::vec3& C,
                                           const glm::vec3& D, float t);
    // Clears the list, then appends the points at t = 0, 0.1, ... while t <= 1 (t advanced in single
    // precision, which gives ten points) and D itself: eleven points.
    static void GetBezierCurve(const glm::vec3& A, const glm::vec3& B, const glm::vec3& C, const glm::vec3& D,
                               std::vector<glm::vec3>& allRopeSections);
};
