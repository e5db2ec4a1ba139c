// Registration: components join and leave the world, and mark what must be built again.
#include "platform/physics2d/detail/Box2DWorld.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Joint2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform::physics2d_detail {

using physics_detail::Finite;
using physics_detail::ObjectName;

// Creates the slot and the Box2D body at the transform's pose. Mass, fixtures and joints are not
// made here but marked dirty for later. A body that already has a slot is left alone.
void Box2DWorld::AddBody(Rigidbody2D* rb) {
    if (rb->slot_) return;
    Body2DSlot& b = bodies_.Make(rb->slot_, this);
    b.rb = rb;
    Transform& t = rb->transform();
    b2BodyDef def;
    glm::vec3 p = t.position();
    def.position = b2Vec2(p.x, p.y);
    def.angle = AngleOf(t.rotation());
    if (!std::isfinite(def.position.x) || !std::isfinite(def.position.y) || !std::isfinite(def.angle)) {
        Log::Error(fmt::format("Rigidbody2D on '{}': refused a non-finite position", ObjectName(rb)));
        def.position = b2Vec2(0, 0);
        def.angle = 0;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = world_->CreateBody(&def);
    b.frozen = ToGlm(def.position);
    b.versionSeen = t.version();
    // Must come before the velocities: the body is created static, and Box2D ignores a velocity
    // set on a static body.
    ApplyBodySettings(b);
    if (rb->bodyType() == RigidbodyType2D::Dynamic) {
        b.body->SetLinearVelocity(ToB2(rb->velocity_));
        b.body->SetAngularVelocity(glm::radians(rb->angularVelocity_));
    }
    dirtyBodies_.Add(b);
    // This body may now be the nearest one for colliders on its children. Those without a slot are
    // marked when AddCollider registers them.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->slot_) dirtyColliders_.Add(*c->slot_);
    MarkJointsOf(rb);
}

// Saves the velocities in the component first, so that AddBody can give them back to a dynamic
// body. With quiet set, the joints and colliders left behind are not marked for rebuilding.
void Box2DWorld::RemoveBody(Rigidbody2D* rb, bool quiet) {
    Body2DSlot* b = rb->slot_;
    if (!b) return;
    rb->velocity_ = ToGlm(b->body->GetLinearVelocity());
    rb->angularVelocity_ = glm::degrees(b->body->GetAngularVelocity());
    // A copy, because DestroyJoint erases from b->joints during the loop.
    auto joints = b->joints;
    for (Joint2DSlot* j : joints) {
        DestroyJoint(*j);
        if (!quiet) MarkJointDirty(*j);
    }
    for (Collider2DSlot* c : b->colliders) {
        // Left in the list, these pointers would dangle and DestroyFixtures would use them later.
        c->fixtures.clear();  // they go with the body
        c->owner = nullptr;
        if (!quiet) dirtyColliders_.Add(*c);
    }
    WakeTouching(b->body);
    world_->DestroyBody(b->body);
    // Removing the slot ends its life, so no list may still point to it.
    dirtyBodies_.Erase(b);
    std::erase(writeList_, b);
    bodies_.Remove(rb->slot_);
}

void Box2DWorld::BodySettingsChanged(Body2DSlot& b) {
    ApplyBodySettings(b);
    dirtyBodies_.Add(b);
}

void Box2DWorld::JointChanged(Joint2DSlot& j) {
    MarkJointDirty(j);
}

// Clears the slot from the dirty list and the joint from the recorded breaks before the slot goes,
// so neither is left with a stale pointer.
void Box2DWorld::RemoveJoint(Joint2D* j) {
    Joint2DSlot* s = j->slot_;
    if (!s) return;
    DestroyJoint(*s);
    dirtyJoints_.Erase(s);
    breaks_.Forget(j);
    joints_.Remove(j->slot_);
}

// The joint is not built here, as its bodies may not have joined the world yet.
void Box2DWorld::AddJoint(Joint2D* j) {
    if (j->slot_) return;
    Joint2DSlot& s = joints_.Make(j->slot_, this);
    s.joint = j;
    MarkJointDirty(s);
}

void Box2DWorld::ColliderChanged(Collider2DSlot& s) {
    dirtyColliders_.Add(s);
}

// After RemoveBody the owner is null and the fixture list empty, so either may leave first. A
// remaining owner is marked because losing fixtures changes its mass data.
void Box2DWorld::RemoveCollider(Collider2D* c, bool quiet) {
    Collider2DSlot* s = c->slot_;
    if (!s) return;
    DestroyFixtures(*s, !quiet);
    if (s->owner) {
        std::erase(s->owner->colliders, s);
        dirtyBodies_.Add(*s->owner);
    }
    contacts_.Drop(c);
    dirtyColliders_.Erase(s);
    colliders_.Remove(c->slot_);
}

void Box2DWorld::AddCollider(Collider2D* c) {
    if (c->slot_) return;
    Collider2DSlot& s = colliders_.Make(c->slot_, this);
    s.collider = c;
    dirtyColliders_.Add(s);
}

void Box2DWorld::MarkJointDirty(Joint2DSlot& j) {
    if (j.broken) return;
    dirtyJoints_.Add(j);
}

// Searches all joints rather than the body's own list, because a joint still waiting for this body
// is not linked to it.
void Box2DWorld::MarkJointsOf(Rigidbody2D* rb) {
    for (auto& j : joints_)
        if (j->joint->gameObject() == rb->gameObject() || j->joint->connectedBody() == rb) MarkJointDirty(*j);
}

// A body outside the world has a null slot_, which is what the lambda returns for it.
Body2DSlot* Box2DWorld::NearestBody(Collider2D* c) const {
    return physics_detail::NearestBodySlot<Rigidbody2D>(c->gameObject(),
                                                        [](Rigidbody2D* rb) { return rb->slot_; });
}

}  // namespace platform::physics2d_detail
