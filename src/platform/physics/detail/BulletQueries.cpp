// Queries: overlaps, rays and sweeps against the world, filtered by layer and triggers.
#include "platform/physics/detail/BulletWorld.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace platform::physics_detail {

namespace {

// A cheap test before the exact one: it may let through a body whose hit child is then refused, so
// the callbacks ask the filter again once they know the collider.
bool ProxyMayMatch(const btBroadphaseProxy* proxy, const QueryFilter& f) {
    Proxy* p = ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!p) return false;
    if (p->kind == ProxyKind::Body) {
        if (p->body->childColliders.empty()) return false;
        if (p->body->childColliders.size() > 1) return true;  // children are tested one by one
        return f.Accepts(p, p->body->childColliders[0]);
    }
    return f.Accepts(p, p->collider ? p->collider->collider : nullptr);
}

// c must not be null. A zero normal is passed on as it is, because normalizing it would divide by
// zero.
void Fill(RaycastHit& h, Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.point = ToGlm(point);
    h.normal = ToGlm(normal.length2() > 0 ? normal.normalized() : normal);
    h.distance = distance;
}

// The sort is stable, so hits at equal distance keep the order in which Bullet reported them.
void SortByDistance(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace

// The probe is a temporary object that never joins the world. Bullet reports contact points, not
// colliders, so the callback turns each point into its collider and keeps the first mention of
// each.
std::vector<Collider*> BulletWorld::Overlap(const btConvexShape& shape, const btTransform& pose,
                                            const QueryFilter& filter) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose);
    struct Callback : btCollisionWorld::ContactResultCallback {
        Callback(btCollisionObject* p, const QueryFilter& f, std::vector<Collider*>& o)
            : probe(p), filter(f), out(o) {}
        // Replaces Bullet's own group and mask check, so the query's filter alone decides.
        bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyMayMatch(proxy, filter); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports points that are close but still apart; a positive distance is a
            // gap. Exact touching, at 0, counts as overlap.
            if (cp.getDistance() > 0) return 0;
            // Bullet may pass the pair in either order, so the side that is not the probe is
            // looked up, along with its child index.
            bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
            int index = probeFirst ? index1 : index0;
            Proxy* p = ProxyOf(other->getCollisionObject());
            Collider* c = p ? p->ColliderAt(index) : nullptr;
            if (filter.Accepts(p, c) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
            return 0;
        }
        btCollisionObject* probe;
        const QueryFilter& filter;
        std::vector<Collider*>& out;
    };
    std::vector<Collider*> out;
    Callback cb(&probe, filter, out);
    dynamics_->contactTest(&probe, cb);
    return out;
}

namespace {

// Serves both ray queries. In nearest mode each accepted hit lowers the closest fraction, and
// Bullet then passes over everything farther away; in all mode the fraction stays put, so the
// whole ray is searched. The filter is held by reference and must outlive the callback.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const QueryFilter& f, bool all, const btVector3& from, const btVector3& to, float length)
        : filter(f), all(all), from(from), to(to), length(length) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyMayMatch(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Proxy* p = ProxyOf(r.m_collisionObject);
        // For a compound shape Bullet puts the child's index into the triangle index; a plain
        // shape may come without this info, which gives -1.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = p ? p->ColliderAt(index) : nullptr;
        // Returning the unchanged fraction keeps a refused hit from shortening the ray: with a
        // refused collider at 0.3 and an accepted one at 0.6, the second is still found.
        if (!filter.Accepts(p, c)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        // The fraction runs from 0 to 1 along the ray, so 0.25 of a length of 40 is a distance of
        // 10.
        Fill(h, c, from.lerp(to, r.m_hitFraction), normal, r.m_hitFraction * length);
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        hits.assign(1, h);
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    const QueryFilter& filter;
    bool all;
    btVector3 from, to;
    float length;
    std::vector<RaycastHit> hits;
};

// Works like RayCallback for a moving shape, but also passes over the colliders in startedIn,
// which must be filled before the sweep runs.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const QueryFilter& f, bool all, float length) : filter(f), all(all), length(length) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyMayMatch(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Proxy* p = ProxyOf(r.m_hitCollisionObject);
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = p ? p->ColliderAt(index) : nullptr;
        if (!filter.Accepts(p, c)) return m_closestHitFraction;
        if (std::find(startedIn.begin(), startedIn.end(), c) != startedIn.end()) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        // For convex shapes Bullet gives this point in world space despite its name, so unlike the
        // normal it is not turned.
        Fill(h, c, r.m_hitPointLocal, normal, r.m_hitFraction * length);
        if (all) {
            // A collider is listed once, with the first hit reported for it.
            if (std::none_of(hits.begin(), hits.end(), [c](const RaycastHit& x) { return x.collider == c; }))
                hits.push_back(h);
            return m_closestHitFraction;
        }
        hits.assign(1, h);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    const QueryFilter& filter;
    bool all;
    float length;
    std::vector<RaycastHit> hits;
    std::vector<Collider*> startedIn;  // overlapped at the start pose: a sweep does not hit these
};

}  // namespace

// dir must have unit length, because distances are fractions of maxDistance. On a miss *hit is
// left untouched, and hit may be null.
bool BulletWorld::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                          const QueryFilter& filter, RaycastHit* hit) {
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(filter, false, from, to, maxDistance);
    dynamics_->rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    if (hit) *hit = cb.hits[0];
    return true;
}

std::vector<RaycastHit> BulletWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& dir,
                                                float maxDistance, const QueryFilter& filter) {
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(filter, true, from, to, maxDistance);
    dynamics_->rayTest(from, to, cb);
    SortByDistance(cb.hits);
    // hits is a member of cb, so returning it without the move would copy the vector.
    return std::move(cb.hits);
}

bool BulletWorld::Sweep(const btConvexShape& shape, const btTransform& pose, const glm::vec3& dir,
                        float maxDistance, const QueryFilter& filter, RaycastHit* hit) {
    // Refuses zero, negative and NaN distances in one test.
    if (!(maxDistance > 0)) return false;
    btTransform to = pose;
    // Only the origin changes, so the shape slides along dir without turning.
    to.setOrigin(pose.getOrigin() + ToBt(dir * maxDistance));
    SweepCallback cb(filter, false, maxDistance);
    cb.startedIn = Overlap(shape, pose, filter);
    dynamics_->convexSweepTest(&shape, pose, to, cb);
    if (cb.hits.empty()) return false;
    if (hit) *hit = cb.hits[0];
    return true;
}

std::vector<RaycastHit> BulletWorld::SweepAll(const btConvexShape& shape, const btTransform& pose,
                                              const glm::vec3& dir, float maxDistance,
                                              const QueryFilter& filter) {
    if (!(maxDistance > 0)) return {};
    btTransform to = pose;
    to.setOrigin(pose.getOrigin() + ToBt(dir * maxDistance));
    SweepCallback cb(filter, true, maxDistance);
    // Found with the same filter as the sweep, before it starts; these colliders are then left out
    // of the results.
    cb.startedIn = Overlap(shape, pose, filter);
    dynamics_->convexSweepTest(&shape, pose, to, cb);
    SortByDistance(cb.hits);
    return std::move(cb.hits);
}

}  // namespace platform::physics_detail
