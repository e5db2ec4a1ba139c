// Queries: overlaps, rays and shape casts against the world, filtered by layer and triggers.
#include "platform/physics2d/detail/Box2DWorld.h"

#include <box2d/b2_distance.h>

#include <algorithm>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform::physics2d_detail {

namespace {

Collider2DSlot* SlotOf(b2Fixture* f) {
    return reinterpret_cast<Collider2DSlot*>(f->GetUserData().pointer);
}

// Every fixture whose box the query's box touches; the callers test the shapes themselves.
struct FixtureCollector : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
        fixtures.push_back(fixture);
        // True keeps the query going; false would end it at the first fixture.
        return true;
    }
    std::vector<b2Fixture*> fixtures;
};

}  // namespace

// Gathers candidates by bounding box, then tests the real shapes. A collider is listed once,
// however many of its fixtures overlap. Child 0 of the query shape is the one used, so it must
// have a single child, as circles and polygons do.
std::vector<Collider2D*> Box2DWorld::Overlap(const b2Shape& shape, const b2Transform& xf,
                                             const QueryFilter2D& f) {
    FixtureCollector cb;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    world_->QueryAABB(&cb, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* fixture : cb.fixtures) {
        Collider2DSlot* s = SlotOf(fixture);
        if (!s || !f.Accepts(s->collider)) continue;
        // Another fixture has already put this collider in the list, so the costlier shape test is
        // skipped.
        if (std::find(out.begin(), out.end(), s->collider) != out.end()) continue;
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(&shape, 0, fixture->GetShape(), child, xf,
                              fixture->GetBody()->GetTransform())) {
                out.push_back(s->collider);
                break;
            }
    }
    return out;
}

namespace {

// Adds a hit while keeping the list's rule: at most one hit per collider, its nearest, and at most
// one in total unless all is set. If a collider is hit at 0.6 and then at 0.4, the 0.4 replaces
// it. On a tie the earlier hit stays.
void Keep(std::vector<RaycastHit2D>& hits, const RaycastHit2D& h, bool all) {
    for (auto& existing : hits)
        if (existing.collider == h.collider) {
            if (h.fraction < existing.fraction) existing = h;
            return;
        }
    if (!all && !hits.empty()) {
        if (h.fraction < hits[0].fraction) hits[0] = h;
        return;
    }
    hits.push_back(h);
}

// Nearest first. Being stable, it leaves equal fractions in the order found, as when several
// shapes overlap a cast's start at fraction 0.
void Sort(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
}

}  // namespace

// Expects dir to have length 1, since the ray runs along dir * distance and a hit's distance is
// fraction * distance: 0.25 of 10 is 2.5.
std::vector<RaycastHit2D> Box2DWorld::Raycast(const glm::vec2& origin, const glm::vec2& dir, float distance,
                                              const QueryFilter2D& f, bool all) {
    struct Callback : b2RayCastCallback {
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2DSlot* s = SlotOf(fixture);
            if (!s || !filter->Accepts(s->collider)) return -1.0f;  // ignore this fixture
            RaycastHit2D h;
            h.collider = s->collider;
            h.rigidbody = s->owner ? s->owner->rb : nullptr;
            h.point = ToGlm(point);
            h.normal = ToGlm(normal);
            h.fraction = fraction;
            h.distance = fraction * length;
            h.centroid = h.point;
            Keep(*hits, h, all);
            // The returned fraction clips the ray, so fixtures beyond this hit drop out; 1 leaves
            // it at full length to find the rest. Box2D reports fixtures in no set order, which is
            // why Keep still compares.
            return all ? 1.0f : fraction;
        }
        const QueryFilter2D* filter;
        std::vector<RaycastHit2D>* hits;
        float length;
        bool all;
    } cb;
    std::vector<RaycastHit2D> hits;
    cb.filter = &f;
    cb.hits = &hits;
    cb.length = distance;
    cb.all = all;
    // Box2D asserts on a ray without length. Written this way round, the test also catches NaN.
    if (!(distance > 0)) return hits;
    world_->RayCast(&cb, ToB2(origin), ToB2(origin + dir * distance));
    Sort(hits);
    return hits;
}

// Sweeps the shape without turning it. One box around its start and end poses finds the
// candidates, then each child shape is tested exactly. As in Raycast, dir should have length 1,
// and the query shape must have a single child.
std::vector<RaycastHit2D> Box2DWorld::Cast(const b2Shape& shape, const b2Transform& start,
                                           const glm::vec2& dir, float distance, const QueryFilter2D& f,
                                           bool all) {
    std::vector<RaycastHit2D> hits;
    b2Vec2 translation = ToB2(dir * distance);
    b2AABB a, b;
    shape.ComputeAABB(&a, start, 0);
    b2Transform end(start.p + translation, start.q);
    shape.ComputeAABB(&b, end, 0);
    a.Combine(b);
    FixtureCollector cb;
    world_->QueryAABB(&cb, a);
    b2DistanceProxy cast;
    cast.Set(&shape, 0);
    glm::vec2 origin = ToGlm(start.p);
    for (b2Fixture* fixture : cb.fixtures) {
        Collider2DSlot* s = SlotOf(fixture);
        if (!s || !f.Accepts(s->collider)) continue;
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            RaycastHit2D h;
            h.collider = s->collider;
            h.rigidbody = s->owner ? s->owner->rb : nullptr;
            // Tested first because a shape cast gives no usable hit for shapes that already
            // overlap. Such a hit has fraction 0, the cast's origin as its point and a normal
            // straight back along dir.
            if (b2TestOverlap(&shape, 0, fixture->GetShape(), child, start, xf)) {
                // Already overlapping where the cast begins.
                h.point = origin;
                h.normal = -dir;
                h.fraction = 0;
            } else {
                // A cast without length reports starting overlaps and nothing else.
                if (!(distance > 0)) continue;
                b2ShapeCastInput in;
                // The fixture is proxy A and stands still; the cast shape is proxy B and carries
                // the translation.
                in.proxyA.Set(fixture->GetShape(), child);
                in.proxyB = cast;
                in.transformA = xf;
                in.transformB = start;
                in.translationB = translation;
                b2ShapeCastOutput out;
                // A lambda above 1 would lie beyond the end of the cast.
                if (!b2ShapeCast(&out, &in) || out.lambda > 1.0f) continue;
                h.point = ToGlm(out.point);
                glm::vec2 n = ToGlm(out.normal);
                if (glm::dot(n, dir) > 0) n = -n;  // the surface faces the caster
                float len = glm::length(n);
                // A zero normal cannot be normalised, so the direction back to the caster stands
                // in.
                h.normal = len > 0 ? n / len : -dir;
                h.fraction = out.lambda;
            }
            h.distance = h.fraction * distance;
            // Where the moving shape's origin is at the hit: from (0, 0) along (1, 0) for 8, a
            // fraction of 0.5 gives (4, 0).
            h.centroid = origin + dir * h.distance;
            Keep(hits, h, all);
        }
    }
    Sort(hits);
    return hits;
}

}  // namespace platform::physics2d_detail
