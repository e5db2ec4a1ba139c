#include "game/rope/RopeGeometry.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/VornikMath.h"

namespace RopeGeometry {

int NodeCount(float straightLength, int addNodePoint, float spacing) {
    // Counted in double and held to 0..kMaxNodeCount: a body far off (or at no number at all) or a
    // huge extra count in a bad file must give a count the callers can refuse, not an overflow.
    double n = static_cast<double>(addNodePoint) + static_cast<double>(std::ceil(straightLength / spacing));
    if (!(n < kMaxNodeCount)) return kMaxNodeCount;
    return n > 0.0 ? static_cast<int>(n) : 0;
}

std::vector<float> NodeParameters(int nodeCount) {
    std::vector<float> out;
    if (nodeCount <= 0) return out;
    // Counted exactly as the build loop counts, in single precision, so the last node is the one
    // whose next rate reaches 1.
    int c = 0;
    float rate = 0.0f;
    while (rate < 1.0f) {
        out.push_back(1.0f - rate);
        ++c;
        rate = std::clamp(static_cast<float>(c) / static_cast<float>(nodeCount), 0.0f, 1.0f);
    }
    return out;
}

glm::vec2 SagControlPoint(glm::vec2 start, glm::vec2 end, float depth) {
    glm::vec2 mid = (start + end) * 0.5f;
    glm::vec2 chord = end - start;
    float len = glm::length(chord);
    glm::vec2 dir = len > 0.0f ? chord / len : glm::vec2(0.0f);
    // Turning the chord's direction clockwise (left-to-right chords) or counter-clockwise
    // (right-to-left) points below it either way.
    glm::vec2 side = start.x < end.x ? glm::vec2(dir.y, -dir.x) : glm::vec2(-dir.y, dir.x);
    return mid + side * std::fabs(depth);
}

glm::vec2 NodePosition(float rate, glm::vec2 start, glm::vec2 end, float depth) {
    if (depth == 0.0f) return start + (end - start) * rate;
    return Vornik::VornikMath::CalcBezierPos2({start, SagControlPoint(start, end, depth), end}, rate);
}

Limits StiffnessLimits(float stiffness) {
    float s = std::clamp(stiffness, 0.0f, 1.0f);
    return {-180.0f + (-5.0f + 180.0f) * s, 180.0f + (5.0f - 180.0f) * s};
}

float StiffnessParameter(int index, int count) {
    if (count <= 0) return 0.0f;
    return std::clamp(static_cast<float>(index) / static_cast<float>(count), 0.0f, 1.0f);
}

}  // namespace RopeGeometry
