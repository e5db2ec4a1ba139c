/*
 * Evaluates a cubic curve by repeated interpolation between its control points and samples it into
 * a list of points.
 */
#include "game/geometry/BezierCurve.h"

glm::vec3 BezierCurve::DeCasteljausAlgorithm(const glm::vec3& A, const glm::vec3& B, const glm::vec3& C,
                                             const glm::vec3& D, float t) {
    float u = 1.0f - t;
    // For scalar points 0, 0, 1, 1 at t = 0.5, this gives 0, 0.5, 1, then 0.25 and 0.75, and
    // finally 0.5.
    glm::vec3 q = u * A + t * B, r = u * B + t * C, s = u * C + t * D;
    glm::vec3 p = u * q + t * r, k = u * r + t * s;
    return u * p + t * k;
}

void BezierCurve::GetBezierCurve(const glm::vec3& A, const glm::vec3& B, const glm::vec3& C,
                                 const glm::vec3& D, std::vector<glm::vec3>& allRopeSections) {
    allRopeSections.clear();
    // The sum is a float on purpose: the number of sections depends on its rounding.
    for (float t = 0.0f; t <= 1.0f; t += 0.1f)
        allRopeSections.push_back(DeCasteljausAlgorithm(A, B, C, D, t));
    allRopeSections.push_back(D);
}
