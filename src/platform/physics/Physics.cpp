/*
 * Answers overlap, ray and sweep queries on the current engine's 3D world and passes world-wide
 * settings through to it. A query first goes to Ready, which refuses bad arguments and syncs the
 * world with the scene; small helpers then tidy the shape, direction, distance and filter, and the
 * Bullet backend does the search. A refused query logs an error and returns false or an empty
 * list, so the result alone does not tell it from a miss. No state is kept here: gravity, the
 * layer matrix and the trigger default belong to PhysicsWorld.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletWorld.h"

namespace platform {

using physics_detail::QueryFilter;
using physics_detail::ToBt;

namespace {

// Long rays are cut here: Bullet works in single precision.
constexpr float kMaxQueryDistance = 1.0e5f;
constexpr float kThinnest = 1e-3f;  // half size of a box side given as zero

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The world, synced, or null after logging why the query cannot run.
physics_detail::BulletWorld* Ready(const char* query, std::initializer_list<glm::vec3> vectors,
                                   std::initializer_list<float> numbers) {
    // Arguments are tested before PhysicsWorld::Get, so a refused query neither creates the world
    // nor syncs it.
    for (const glm::vec3& v : vectors)
        if (!Finite(v)) {
            Log::Error(std::string("Physics.") + query + ": refused a non-finite argument");
            return nullptr;
        }
    // Infinity passes here, unlike in the vectors, because kInfinity is the default maxDistance;
    // Distance cuts it later.
    for (float f : numbers)
        if (std::isnan(f)) {
            Log::Error(std::string("Physics.") + query + ": refused a NaN argument");
            return nullptr;
        }
    PhysicsWorld& w = PhysicsWorld::Get();
    // Has to come before the search, or colliders added or moved since the last sync would be
    // missed or found at their old pose.
    w.Sync();
    return &w.backend();
}

// Ignore and Collide decide by themselves; UseGlobal reads the world's flag at the time of the
// query.
QueryFilter Filter(int layerMask, QueryTriggerInteraction q) {
    QueryFilter f;
    f.layerMask = layerMask;
    f.hitTriggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && PhysicsWorld::Get().queriesHitTriggers());
    return f;
}

// Infinity becomes 100000 and a negative distance 0. std::clamp does not replace NaN, so Ready has
// to refuse it first.
float Distance(float maxDistance) {
    return std::clamp(maxDistance, 0.0f, kMaxQueryDistance);
}

// Unit direction, or false for a zero direction (nothing can be hit).
bool Direction(const glm::vec3& d, glm::vec3& out) {
    float len = glm::length(d);
    // Written as a negated comparison so that a NaN length is refused too; out stays unset on
    // failure.
    if (!(len > 1e-12f)) return false;
    // (0, 0, 4) becomes (0, 0, 1), so the length of the given vector does not scale the query
    // distance.
    out = d / len;
    return true;
}

// Negative half extents count by their size and flat sides get a minimum thickness: (0.5, 0, -2)
// becomes (0.5, 0.001, 2).
btBoxShape BoxShape(const glm::vec3& halfExtents) {
    glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(kThinnest));
    btBoxShape box(ToBt(h));
    // Bullet counts the margin inside a box, so it must not exceed the thinnest half extent: 0.001
    // in the example above, 0.01 for a box of half size 1.
    box.setMargin(std::min(0.01f, std::min({h.x, h.y, h.z})));
    return box;
}

// A zero, NaN or infinite quaternion yields no rotation. The box casts rely on this, since they do
// not hand the orientation to Ready; OverlapBox does, and so refuses a NaN one.
glm::quat Normalised(const glm::quat& q) {
    float len = glm::length(q);
    return len > 1e-12f && std::isfinite(len) ? q / len : glm::quat(1, 0, 0, 0);
}

}  // namespace

glm::vec3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}

void Physics::SetGravity(const glm::vec3& g) {
    // On refusal the previous gravity stays in force.
    if (!Finite(g)) {
        Log::Error("Physics.SetGravity: refused a non-finite gravity");
        return;
    }
    PhysicsWorld::Get().SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.layerCollisionMatrix().SetIgnore(layer1, layer2, ignore);
    // The refresh has to follow the matrix change, since pairs that already exist would otherwise
    // keep the old rule.
    w.RefreshLayerCollisions();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // The matrix answers whether two layers collide, so the result is inverted.
    return !PhysicsWorld::Get().layerCollisionMatrix().Collides(layer1, layer2);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().SetQueriesHitTriggers(hit);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    auto* w = Ready("OverlapSphere", {center}, {radius});
    if (!w) return {};
    // A negative radius counts by its size and zero becomes 0.001: -2 gives 2.
    btSphereShape sphere(std::max(std::abs(radius), kThinnest));
    return w->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), Filter(layerMask, q));
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask,
                                           QueryTriggerInteraction q) {
    auto* w = Ready("OverlapBox", {center, halfExtents},
                    {orientation.x, orientation.y, orientation.z, orientation.w});
    if (!w) return {};
    btBoxShape box = BoxShape(halfExtents);
    return w->Overlap(box, physics_detail::ToBt(center, Normalised(orientation)), Filter(layerMask, q));
}

// Bullet's capsule stands along Y, with its height measured between the cap centres. For (0, 0, 0)
// and (0, 0, 2) the height is 2, the centre (0, 0, 1), and the rotation turns Y onto Z.
std::vector<Collider*> Physics::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                               int layerMask, QueryTriggerInteraction q) {
    auto* w = Ready("OverlapCapsule", {point0, point1}, {radius});
    if (!w) return {};
    glm::vec3 axis = point1 - point0;
    float len = glm::length(axis);
    glm::quat rot(1, 0, 0, 0);
    // Coinciding points have no axis to divide by; the identity rotation stays and the shape is in
    // effect a sphere.
    if (len > 1e-6f) rot = glm::quat(glm::vec3(0, 1, 0), axis / len);
    btCapsuleShape capsule(std::max(std::abs(radius), kThinnest), len);
    return w->Overlap(capsule, physics_detail::ToBt(0.5f * (point0 + point1), rot), Filter(layerMask, q));
}

// Builds the whole overlap list to test it for emptiness, so it costs as much as OverlapSphere. A
// refused argument is logged under that name and reads as false.
bool Physics::CheckSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggerInteraction q) {
    return !OverlapSphere(center, radius, layerMask, q).empty();
}

bool Physics::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                       int layerMask, QueryTriggerInteraction q) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, q).empty();
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    // The hit is filled and dropped, so both overloads share one search.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

// An early return for a refused argument or a zero direction leaves hit untouched.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    auto* w = Ready("Raycast", {origin, direction}, {maxDistance});
    glm::vec3 dir;
    // The null test comes first so that Direction sees checked vectors; a zero direction is a
    // plain miss without a log line.
    if (!w || !Direction(direction, dir)) return false;
    return w->Raycast(origin, dir, Distance(maxDistance), Filter(layerMask, q), &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int layerMask, QueryTriggerInteraction q) {
    auto* w = Ready("RaycastAll", {origin, direction}, {maxDistance});
    glm::vec3 dir;
    if (!w || !Direction(direction, dir)) return {};
    return w->RaycastAll(origin, dir, Distance(maxDistance), Filter(layerMask, q));
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    auto* w = Ready("SphereCast", {origin, direction}, {radius, maxDistance});
    glm::vec3 dir;
    if (!w || !Direction(direction, dir)) return false;
    btSphereShape sphere(std::max(std::abs(radius), kThinnest));
    // A sphere looks the same from every side, so the start pose needs just its centre.
    return w->Sweep(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), dir,
                    Distance(maxDistance), Filter(layerMask, q), &hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius,
                                               const glm::vec3& direction, float maxDistance, int layerMask,
                                               QueryTriggerInteraction q) {
    auto* w = Ready("SphereCastAll", {origin, direction}, {radius, maxDistance});
    glm::vec3 dir;
    if (!w || !Direction(direction, dir)) return {};
    btSphereShape sphere(std::max(std::abs(radius), kThinnest));
    return w->SweepAll(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), dir,
                       Distance(maxDistance), Filter(layerMask, q));
}

bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                      const glm::quat& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask, q);
}

bool Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                      RaycastHit& hit, const glm::quat& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    auto* w = Ready("BoxCast", {center, halfExtents, direction}, {maxDistance});
    glm::vec3 dir;
    if (!w || !Direction(direction, dir)) return false;
    btBoxShape box = BoxShape(halfExtents);
    // The orientation turns the box alone; dir is passed on in world axes.
    return w->Sweep(box, physics_detail::ToBt(center, Normalised(orientation)), dir, Distance(maxDistance),
                    Filter(layerMask, q), &hit);
}

std::vector<RaycastHit> Physics::BoxCastAll(const glm::vec3& center, const glm::vec3& halfExtents,
                                            const glm::vec3& direction, const glm::quat& orientation,
                                            float maxDistance, int layerMask, QueryTriggerInteraction q) {
    auto* w = Ready("BoxCastAll", {center, halfExtents, direction}, {maxDistance});
    glm::vec3 dir;
    if (!w || !Direction(direction, dir)) return {};
    btBoxShape box = BoxShape(halfExtents);
    return w->SweepAll(box, physics_detail::ToBt(center, Normalised(orientation)), dir, Distance(maxDistance),
                       Filter(layerMask, q));
}

}  // namespace platform
