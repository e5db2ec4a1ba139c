#pragma once
// The shape of a rope at build time: how many nodes, where each one sits on the sagging curve
// from the body up to the hook, and how stiff each joint is along the chain.
#include <vector>

#include <glm/glm.hpp>

namespace RopeGeometry {

// Far more nodes than any stage may hold: where node counts stop.
constexpr int kMaxNodeCount = 1 << 20;

// One node per `spacing` world units of straight distance, rounded up, plus the designer's extra
// nodes; 0 at the least, kMaxNodeCount at the most.
int NodeCount(float straightLength, int addNodePoint, float spacing = 1.0f);

// Curve parameters of the n nodes, hook first: 1, 1 - 1/n, ..., 1/n (0 is the body itself).
std::vector<float> NodeParameters(int nodeCount);

// Control point of the sag: beside the chord's middle by |depth|, below every chord that is not
// vertical (to the left of a vertical one running up from the body).
glm::vec2 SagControlPoint(glm::vec2 start, glm::vec2 end, float depth);

// A node's place at `rate` along the rope from `start` (body, rate 0) to `end` (hook, rate 1).
glm::vec2 NodePosition(float rate, glm::vec2 start, glm::vec2 end, float depth);

// Hinge limits (degrees) for a stiffness of 0 (free, +-180) to 1 (stiff, +-5).
struct Limits {
    float min;
    float max;
};
Limits StiffnessLimits(float stiffness);

// Where node i of n reads the stiffness curve: i / n clamped to 0..1.
float StiffnessParameter(int index, int count);

}  // namespace RopeGeometry
