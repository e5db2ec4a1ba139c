/*
 * Computes angles, curves and segment crossings from the arguments alone, except that the ground
 * test and the parabola also ask the physics world. No call leaves state behind, so the order of
 * calls does not matter.
 */
#include "framework/geometry/VornikMath.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

namespace Vornik {

// Measured from the x axis in the range -180 to 180: (0, 1) gives 90 and (0, -1) gives -90.
float VornikMath::VecToDeg(const glm::vec2& vec) {
    return std::atan2(vec.y, vec.x) * kRadToDeg;
}

glm::vec2 VornikMath::DegToVec(float deg) {
    float r = deg * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

float VornikMath::Pow(float a, int n) {
    return std::pow(a, static_cast<float>(n));
}

// Gives the sign of a minus b without subtracting, so extreme values cannot overflow.
int VornikMath::GetSign(int a, int b) {
    if (a == b) return 0;
    return a < b ? -1 : 1;
}

bool VornikMath::IsLand(const glm::vec3& pos, float radius) {
    int mask = platform::Layers::Mask({"Block"});
    glm::vec3 down(0, -1, 0);
    float length = radius + 0.1f;
    // Both probes must hit, so a body with only one side over a block does not count as landed.
    if (!platform::Physics::Raycast(pos + glm::vec3(0.1f, 0, 0), down, length, mask)) return false;
    return platform::Physics::Raycast(pos - glm::vec3(0.1f, 0, 0), down, length, mask);
}

namespace {
// Blends neighbouring points until one is left. With 0, 10, 20 and rate 0.5 the passes give 5, 15
// and then 10. Fewer than two points give the zero vector.
template <class V>
V Bezier(const std::vector<V>& points, float rate) {
    std::vector<V> current = points;
    while (true) {
        std::vector<V> next;
        for (size_t i = 0; i + 1 < current.size(); ++i)
            next.push_back(glm::mix(current[i], current[i + 1], rate));
        if (next.size() <= 1) return next.empty() ? V(0.0f) : next.front();
        current = std::move(next);
    }
}
}  // namespace

glm::vec3 VornikMath::CalcBezierPos(const std::vector<glm::vec3>& positionList, float rate) {
    return Bezier(positionList, rate);
}

glm::vec2 VornikMath::CalcBezierPos2(const std::vector<glm::vec2>& positionList, float rate) {
    return Bezier(positionList, rate);
}

// Cubic Hermite curve: t = 0 gives p1 and t = 1 gives p2, with v1 and v2 as the tangents there.
glm::vec3 VornikMath::CalcSpline(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& v1,
                                 const glm::vec3& v2, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p1 + (-2 * t3 + 3 * t2) * p2 + (t3 - 2 * t2 + t) * v1 + (t3 - t2) * v2;
}

glm::vec3 VornikMath::GetParabolaPos(float v0, float deg, float x, const glm::vec3& forward) {
    float g = std::abs(platform::Physics::gravity().y);
    float r = deg * kDegToRad;
    float y = std::tan(r) * x - (g - 0.1f) * x * x / (v0 * v0 * (std::cos(2 * r) + 1));
    // The result is an offset from the launch point; forward needs unit length for x to be a true
    // distance.
    return forward * x + glm::vec3(0, 1, 0) * y;
}

bool VornikMath::IsCross(const glm::vec2& p1s, const glm::vec2& p1e, const glm::vec2& p2s,
                         const glm::vec2& p2e, float& rate) {
    rate = 0.0f;
    glm::vec2 r = p1e - p1s, s = p2e - p2s;
    float d = r.x * s.y - r.y * s.x;
    // Zero means parallel segments or one without length; even overlapping collinear segments
    // count as not crossing.
    if (d == 0.0f) return false;
    glm::vec2 q = p2s - p1s;
    // For (0,0)-(4,0) and (1,-1)-(1,3), d is 16 and u and t are both 4/16, so they cross at (1,0)
    // with rate 0.25.
    float u = (q.x * r.y - q.y * r.x) / d;
    if (u > 1.0f || u < 0.0f) return false;
    float t = (q.x * s.y - q.y * s.x) / d;
    if (t < 0.0f || t > 1.0f) return false;
    glm::vec2 cross = p1s + t * r;
    rate = std::clamp(glm::length(cross - p2s) / glm::length(p2e - p2s), 0.0f, 1.0f);
    return true;
}

}  // namespace Vornik
