#pragma once
// One call per query shape over the physics world's overlap, sweep and ray queries. In 3D the
// extents are half sizes; directions of boxes are Euler angles in degrees.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class Collider;
class Collider2D;
class Transform;
}  // namespace platform

namespace Vornik {

class ObjectSearcher {
  public:
    enum class Form : int { Sphere = 0, Box = 1, Point = 2 };

    // Null (no value) for Form::Point.
    static std::optional<std::vector<platform::Collider*>> GetObject(Form form, const glm::vec3& center,
                                                                     const glm::vec3& halfExtents,
                                                                     const glm::vec3& direction,
                                                                     int layerMask);
    static std::vector<platform::Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                          int layerMask);
    static std::vector<platform::Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                       const glm::vec3& direction, int layerMask);
    static bool HasObject(const glm::vec3& center, const glm::vec3& direction, float distance, int layerMask);
    static bool HasObject(Form form, const glm::vec3& center, const glm::vec3& halfExtents,
                          const glm::vec3& direction, float distance, int layerMask);
    static platform::Transform* RaycastHit(Form form, const glm::vec3& origin, const glm::vec3& halfExtents,
                                           const glm::vec3& direction, float distance, int layerMask);
    static bool HasObjectInBox(const glm::vec3& origin, const glm::vec3& halfExtents,
                               const glm::vec3& direction, float distance, int layerMask);

    // 2D queries; here `halfExtents` is the full box size. Null (no value) for a point ray that hits nothing.
    static std::optional<std::vector<platform::Collider2D*>> GetObjects2d(Form form, const glm::vec2& center,
                                                                          const glm::vec2& halfExtents,
                                                                          const glm::vec2& direction,
                                                                          float distance, float angle,
                                                                          int layerMask);
    static bool HasObject2d(Form form, const glm::vec2& center, const glm::vec2& halfExtents,
                            const glm::vec2& direction, float distance, int layerMask);
    // The first 2D ray hit: its distance (-1 when nothing is hit) and its point ((0, 0) when none).
    static float GetDistance(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                             int layerMask);
    static glm::vec2 GetPoint(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                              int layerMask);
};

}  // namespace Vornik
