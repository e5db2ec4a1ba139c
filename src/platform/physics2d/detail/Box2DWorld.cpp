/*
 * Owns the Box2D world and sets the order of a step. Component changes are synced in, PreStep
 * adjusts velocities, Box2D solves, and PostStep copies results to the transforms; contact pairs
 * and joint breaks are dispatched last, when the poses are up to date. Fixtures carry their
 * collider's slot as user data, which is how the contact filter finds the layers to compare.
 */
#include "platform/physics2d/detail/Box2DWorld.h"

#include <cmath>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Joint2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform::physics2d_detail {

namespace {

Collider2DSlot* SlotOf(b2Fixture* f) {
    return reinterpret_cast<Collider2DSlot*>(f->GetUserData().pointer);
}

}  // namespace

// Turns the x axis and measures where it points: a quarter turn gives (0, 1) and so pi/2. Results
// lie within -pi to pi.
float AngleOf(const glm::quat& q) {
    glm::vec3 x = q * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

bool QueryFilter2D::Accepts(Collider2D* c) const {
    if (!c) return false;
    int layer = c->gameObject()->layer();
    // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined.
    if (layer < 0 || layer >= 32 ||
        !((static_cast<unsigned>(layerMask) >> static_cast<unsigned>(layer)) & 1u))
        return false;
    return hitTriggers || !c->isTrigger();
}

bool Box2DWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2DSlot* sa = SlotOf(a);
    Collider2DSlot* sb = SlotOf(b);
    return sa && sb && matrix.Collides(sa->layer, sb->layer);
}

// ---------------------------------------------------------------------------------------------

Box2DWorld::Box2DWorld(const PhysicsSettings& settings, const LayerCollisionMatrix& matrix)
    : settings_(settings), matrix_(matrix), filter_(matrix) {
    world_ = std::make_unique<b2World>(ToB2(settings_.gravity2D));
    world_->SetContactFilter(&filter_);
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

Box2DWorld::~Box2DWorld() {
    // Components can outlive the world, so their pointers to its slots are cleared.
    for (auto& j : joints_)
        if (j->joint) j->joint->slot_ = nullptr;
    for (auto& c : colliders_)
        if (c->collider) c->collider->slot_ = nullptr;
    for (auto& b : bodies_)
        if (b->rb) b->rb->slot_ = nullptr;
    world_.reset();  // takes every body, fixture and joint with it
}

void Box2DWorld::Sync() {
    BuildDirty();
    SyncPoses();
    BuildDirty();  // what the poses moved
    // Joints come last, when the bodies they connect have their current poses.
    dirtyJoints_.Drain([this](Joint2DSlot& j) { RebuildJoint(j); });
}

void Box2DWorld::Step(float dt) {
    lastDt_ = dt;
    Sync();
    PreStep(dt);
    world_->Step(dt, settings_.velocityIterations2D, settings_.positionIterations2D);
    PostStep(dt);
    DispatchPairs();
    breaks_.Dispatch([](Joint2D* j) { return j->slot_ != nullptr; });
}

void Box2DWorld::SetGravity(const glm::vec2& g) {
    world_->SetGravity(ToB2(g));
    // Sleeping bodies are not simulated, so they would ignore the new gravity.
    for (auto& b : bodies_) b->body->SetAwake(true);
}

void Box2DWorld::RefreshFilters() {
    for (auto& c : colliders_)
        for (b2Fixture* f : c->fixtures) f->Refilter();
}

void Box2DWorld::WakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

void Box2DWorld::WakeIn(const b2AABB& box) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    world_->QueryAABB(&waker, box);
}

}  // namespace platform::physics2d_detail
