/*
 * Declares the static calls through which game code queries the 2D world. The class holds no state
 * of its own: gravity, layer rules and the trigger setting belong to the current engine's
 * PhysicsWorld2D. Apart from OverlapPoint, queries come in pairs, a plain one for a single result
 * and one ending in All for a list. A miss and a refused argument look alike to the caller: null,
 * a hit that tests false, or an empty list.
 */
#pragma once
// Queries of the 2D world by layer mask. Sizes are full box sizes; angles are degrees.
// Casts report a collider the shape already overlaps at the start with distance 0.
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics2d/PhysicsTypes2D.h"

namespace platform {

class Physics2D {
  public:
    // Default cast length. It is cut to 100000 units before the cast runs, so nothing farther away
    // is found.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static glm::vec2 gravity();
    static void SetGravity(const glm::vec2& g);
    // Pass false to let the two layers collide again.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static bool queriesHitTriggers();
    // Changes all later queries, not just one call.
    static void SetQueriesHitTriggers(bool hit);

    static Collider2D* OverlapPoint(const glm::vec2& point, int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(const glm::vec2& point, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& point, float radius,
                                                     int layerMask = kAllLayers);
    // An infinite angle finds nothing and is not logged.
    static Collider2D* OverlapBox(const glm::vec2& point, const glm::vec2& size, float angle,
                                  int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(const glm::vec2& point, const glm::vec2& size, float angle,
                                                  int layerMask = kAllLayers);

    // The direction need not have unit length, since distance is measured in world units either
    // way. A zero direction gives a hit that tests false.
    static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction,
                                float distance = kInfinity, int layerMask = kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(const glm::vec2& origin, const glm::vec2& direction,
                                                float distance = kInfinity, int layerMask = kAllLayers);
    static RaycastHit2D CircleCast(const glm::vec2& origin, float radius, const glm::vec2& direction,
                                   float distance = kInfinity, int layerMask = kAllLayers);
    static std::vector<RaycastHit2D> CircleCastAll(const glm::vec2& origin, float radius,
                                                   const glm::vec2& direction, float distance = kInfinity,
                                                   int layerMask = kAllLayers);
    // The direction is in world space and is not turned by angle.
    static RaycastHit2D BoxCast(const glm::vec2& origin, const glm::vec2& size, float angle,
                                const glm::vec2& direction, float distance = kInfinity,
                                int layerMask = kAllLayers);
    static std::vector<RaycastHit2D> BoxCastAll(const glm::vec2& origin, const glm::vec2& size, float angle,
                                                const glm::vec2& direction, float distance = kInfinity,
                                                int layerMask = kAllLayers);
};

}  // namespace platform
