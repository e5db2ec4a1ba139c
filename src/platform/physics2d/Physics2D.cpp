/*
 * Answers overlap, ray and shape-cast queries against the 2D world and forwards gravity and layer
 * settings to it. A query first passes Ready, which refuses bad numbers and syncs the world, then
 * hands its shape or ray and a filter to the backend. Single-result forms take the first entry of
 * a list, and the All forms return the list itself. A refused argument or a direction too short to
 * normalise gives an empty result, not an exception.
 */
#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/detail/Box2DWorld.h"

namespace platform {

using physics2d_detail::QueryFilter2D;
using physics2d_detail::ToB2;

namespace {

// Longest cast handed to the backend. It replaces the default infinite distance, because infinity
// times a zero direction component would be NaN.
constexpr float kMaxQueryDistance = 1.0e5f;

// Checks the arguments, syncs the world and returns its backend, or logs and returns null. Vectors
// must be finite, but plain numbers are only tested for NaN, because an infinite distance is a
// legal argument. Callers that take an angle therefore test it for infinity themselves.
physics2d_detail::Box2DWorld* Ready(const char* query, std::initializer_list<glm::vec2> vectors,
                                    std::initializer_list<float> numbers) {
    for (const glm::vec2& v : vectors)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            Log::Error(std::string("Physics2D.") + query + ": refused a non-finite argument");
            return nullptr;
        }
    for (float f : numbers)
        if (std::isnan(f)) {
            Log::Error(std::string("Physics2D.") + query + ": refused a NaN argument");
            return nullptr;
        }
    PhysicsWorld2D& w = PhysicsWorld2D::Get();
    w.Sync();
    return &w.backend();
}

QueryFilter2D Filter(int layerMask) {
    QueryFilter2D f;
    f.layerMask = layerMask;
    // Read anew for each query, so a change through SetQueriesHitTriggers applies from the next
    // one.
    f.hitTriggers = PhysicsWorld2D::Get().queriesHitTriggers();
    return f;
}

// A negative distance becomes 0 and infinity becomes the cap. NaN has to be ruled out before this
// call, since clamp cannot order it.
float Distance(float d) {
    return std::clamp(d, 0.0f, kMaxQueryDistance);
}

// Scales d to unit length so that cast distances are in world units whatever vector the caller
// passed: (3, 4) becomes (0.6, 0.8). On false, out is left unset and must not be used.
bool Direction(const glm::vec2& d, glm::vec2& out) {
    float len = glm::length(d);
    // The negated test also rejects a NaN length.
    if (!(len > 1e-12f)) return false;
    out = d / len;
    return true;
}

b2PolygonShape Box(const glm::vec2& size) {
    b2PolygonShape box;
    // SetAsBox takes half extents, so a size of (2, 1) gives 1 and 0.5. Negative sizes count by
    // magnitude, and the lower bound keeps a zero size from making a degenerate polygon.
    box.SetAsBox(std::max(b2_linearSlop, 0.5f * std::abs(size.x)),
                 std::max(b2_linearSlop, 0.5f * std::abs(size.y)));
    return box;
}

b2CircleShape Circle(float radius) {
    b2CircleShape c;
    // A negative radius counts by magnitude, and a zero radius is raised to the slop.
    c.m_radius = std::max(b2_linearSlop, std::abs(radius));
    return c;
}

RaycastHit2D First(const std::vector<RaycastHit2D>& hits) {
    // A default hit has a null collider, so it tests false.
    return hits.empty() ? RaycastHit2D{} : hits[0];
}

Collider2D* FirstCollider(const std::vector<Collider2D*>& c) {
    return c.empty() ? nullptr : c[0];
}

}  // namespace

glm::vec2 Physics2D::gravity() {
    return PhysicsWorld2D::Get().gravity();
}

void Physics2D::SetGravity(const glm::vec2& g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::Error("Physics2D.SetGravity: refused a non-finite gravity");
        return;
    }
    PhysicsWorld2D::Get().SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld2D& w = PhysicsWorld2D::Get();
    // The matrix is edited first, so that the filter refresh after it works from the new entry.
    w.layerCollisionMatrix().SetIgnore(layer1, layer2, ignore);
    w.RefreshLayerCollisions();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // The matrix answers whether two layers collide, which is the opposite question.
    return !PhysicsWorld2D::Get().layerCollisionMatrix().Collides(layer1, layer2);
}

bool Physics2D::queriesHitTriggers() {
    return PhysicsWorld2D::Get().queriesHitTriggers();
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld2D::Get().SetQueriesHitTriggers(hit);
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, int layerMask) {
    // The point is tested as a tiny circle, so a collider within the slop of it can also match.
    // Refused arguments are logged under OverlapCircle.
    return OverlapCircle(point, b2_linearSlop, layerMask);
}

Collider2D* Physics2D::OverlapCircle(const glm::vec2& point, float radius, int layerMask) {
    // Gathers the full list and keeps its first entry, so this saves no work over
    // OverlapCircleAll. The backend decides which collider comes first.
    return FirstCollider(OverlapCircleAll(point, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const glm::vec2& point, float radius, int layerMask) {
    auto* w = Ready("OverlapCircle", {point}, {radius});
    if (!w) return {};
    b2CircleShape c = Circle(radius);
    return w->Overlap(c, b2Transform(ToB2(point), b2Rot(0)), Filter(layerMask));
}

Collider2D* Physics2D::OverlapBox(const glm::vec2& point, const glm::vec2& size, float angle, int layerMask) {
    return FirstCollider(OverlapBoxAll(point, size, angle, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(const glm::vec2& point, const glm::vec2& size, float angle,
                                                  int layerMask) {
    auto* w = Ready("OverlapBox", {point, size}, {angle});
    // Ready lets an infinite angle through, and its sine and cosine would be NaN. This case
    // returns empty without a log line.
    if (!w || !std::isfinite(angle)) return {};
    b2PolygonShape box = Box(size);
    return w->Overlap(box, b2Transform(ToB2(point), b2Rot(glm::radians(angle))), Filter(layerMask));
}

RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                int layerMask) {
    auto* w = Ready("Raycast", {origin, direction}, {distance});
    glm::vec2 dir;
    if (!w || !Direction(direction, dir)) return {};
    // The last argument is false here and true in RaycastAll. The backend returns a list either
    // way, which First unwraps.
    return First(w->Raycast(origin, dir, Distance(distance), Filter(layerMask), false));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const glm::vec2& origin, const glm::vec2& direction,
                                                float distance, int layerMask) {
    auto* w = Ready("RaycastAll", {origin, direction}, {distance});
    glm::vec2 dir;
    if (!w || !Direction(direction, dir)) return {};
    return w->Raycast(origin, dir, Distance(distance), Filter(layerMask), true);
}

RaycastHit2D Physics2D::CircleCast(const glm::vec2& origin, float radius, const glm::vec2& direction,
                                   float distance, int layerMask) {
    auto* w = Ready("CircleCast", {origin, direction}, {radius, distance});
    glm::vec2 dir;
    if (!w || !Direction(direction, dir)) return {};
    b2CircleShape c = Circle(radius);
    // The circle starts at origin with no rotation, since turning a circle changes nothing.
    return First(
        w->Cast(c, b2Transform(ToB2(origin), b2Rot(0)), dir, Distance(distance), Filter(layerMask), false));
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(const glm::vec2& origin, float radius,
                                                   const glm::vec2& direction, float distance,
                                                   int layerMask) {
    auto* w = Ready("CircleCastAll", {origin, direction}, {radius, distance});
    glm::vec2 dir;
    if (!w || !Direction(direction, dir)) return {};
    b2CircleShape c = Circle(radius);
    return w->Cast(c, b2Transform(ToB2(origin), b2Rot(0)), dir, Distance(distance), Filter(layerMask), true);
}

RaycastHit2D Physics2D::BoxCast(const glm::vec2& origin, const glm::vec2& size, float angle,
                                const glm::vec2& direction, float distance, int layerMask) {
    auto* w = Ready("BoxCast", {origin, size, direction}, {angle, distance});
    glm::vec2 dir;
    // The size was passed to Ready as a vector, so it is known to be finite once w is not null.
    if (!w || !Direction(direction, dir) || !std::isfinite(angle)) return {};
    b2PolygonShape box = Box(size);
    return First(w->Cast(box, b2Transform(ToB2(origin), b2Rot(glm::radians(angle))), dir, Distance(distance),
                         Filter(layerMask), false));
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(const glm::vec2& origin, const glm::vec2& size, float angle,
                                                const glm::vec2& direction, float distance, int layerMask) {
    auto* w = Ready("BoxCastAll", {origin, size, direction}, {angle, distance});
    glm::vec2 dir;
    if (!w || !Direction(direction, dir) || !std::isfinite(angle)) return {};
    b2PolygonShape box = Box(size);
    // The angle turns only the box. The direction was normalised on its own and stays in world
    // space.
    return w->Cast(box, b2Transform(ToB2(origin), b2Rot(glm::radians(angle))), dir, Distance(distance),
                   Filter(layerMask), true);
}

}  // namespace platform
