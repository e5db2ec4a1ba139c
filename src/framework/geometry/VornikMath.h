#pragma once
// Stateless geometry helpers shared by ropes, cutting, gimmicks and stages. Angles in degrees.
#include <vector>

#include <glm/glm.hpp>

namespace Vornik {

class VornikMath {
  public:
    static constexpr float kDegToRad = 0.017453292f;
    static constexpr float kRadToDeg = 57.29578f;

    static float VecToDeg(const glm::vec2& vec);
    static glm::vec2 DegToVec(float deg);
    static float Deg2Rad(float deg) { return deg * kDegToRad; }
    static float Pow(float a, int n);
    static int GetSign(int a, int b);
    // Two probes straight down against the "Block" layer, 0.1 either side of pos, radius + 0.1 long.
    static bool IsLand(const glm::vec3& pos, float radius);
    static glm::vec3 CalcBezierPos(const std::vector<glm::vec3>& positionList, float rate);
    static glm::vec2 CalcBezierPos2(const std::vector<glm::vec2>& positionList, float rate);
    static glm::vec3 CalcSpline(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& v1,
                                const glm::vec3& v2, float t);
    static glm::vec3 GetParabolaPos(float v0, float deg, float x, const glm::vec3& forward);
    // Whether segment p1s-p1e crosses segment p2s-p2e (ends included), and where along the second.
    static bool IsCross(const glm::vec2& p1s, const glm::vec2& p1e, const glm::vec2& p2s,
                        const glm::vec2& p2e, float& rate);
};

}  // namespace Vornik
