// Sync and step: what game code changed goes into the world before a step, the step's result
// goes back to the objects after it.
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

// Colliders first, then the mass of the bodies they belong to.
void Box2DWorld::BuildDirty() {
    // The owner is looked up afresh for each collider, as its place in the hierarchy may have
    // changed. Owners are only marked here, so a body with several changed colliders has its mass
    // worked out after their fixtures are built.
    dirtyColliders_.Drain([this](Collider2DSlot& s) {
        DestroyFixtures(s, true);
        Body2DSlot* owner = NearestBody(s.collider);
        physics_detail::MoveToBody(s, owner, dirtyBodies_);
        BuildFixtures(s);
        if (owner) dirtyBodies_.Add(*owner);
    });
    dirtyBodies_.Drain([this](Body2DSlot& b) { ApplyMass(b); });
}

// Finds what game code moved by comparing transform versions with those last seen, then passes the
// move to Box2D. Anything that alters a collider's shape within its body is only marked dirty; the
// BuildDirty call that follows in Sync rebuilds it.
void Box2DWorld::SyncPoses() {
    for (auto& bp : bodies_) {
        Body2DSlot& b = *bp;
        Transform& t = b.rb->transform();
        if (t.version() != b.versionSeen) {
            b.versionSeen = t.version();
            glm::vec3 p = t.position();
            float angle = AngleOf(t.rotation());
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
                Log::Error(
                    fmt::format("Rigidbody2D on '{}': refused a non-finite position", ObjectName(b.rb)));
                // The body still holds its last accepted pose, so that is put back on the
                // transform; z is kept if it is finite.
                b2Vec2 cur = b.body->GetPosition();
                t.SetPosition({cur.x, cur.y, std::isfinite(p.z) ? p.z : 0.0f});
                t.SetRotation(glm::angleAxis(b.body->GetAngle(), glm::vec3(0, 0, 1)));
                // Read again after the two writes above, or the correction would count as a new
                // move at the next sync.
                b.versionSeen = t.version();
            } else if (b.body->GetType() == b2_kinematicBody) {
                // A kinematic body is not moved yet: PreStep turns the target into a velocity, so
                // it pushes what it meets instead of jumping. A later move before the step
                // replaces the target.
                b.hasTargetPos = b.hasTargetAngle = true;
                b.targetPos = glm::vec2(p.x, p.y);
                b.targetAngle = angle;
            } else {
                b.body->SetTransform(b2Vec2(p.x, p.y), angle);
                b.body->SetAwake(true);
                // A placement by game code also moves the spot that frozen axes are held to.
                b.frozen = glm::vec2(p.x, p.y);
            }
        }
        for (Collider2DSlot* c : b.colliders) {
            Transform& ct = c->collider->transform();
            int layer = c->collider->gameObject()->layer();
            if (layer != c->layer) {
                c->layer = layer;
                for (b2Fixture* f : c->fixtures) f->Refilter();
            }
            if (ct.version() == c->versionSeen) continue;
            c->versionSeen = ct.version();
            // A collider on the body's own object moves with it, so only a change of scale can
            // alter its fixtures.
            if (&ct == &t && ct.lossyScale() == c->scaleSeen) continue;
            // Kept for the comparison below, as ComputeColliderPose replaces the pose in the slot.
            glm::vec2 oldPos = c->posInOwner;
            float oldAngle = c->angleInOwner;
            ComputeColliderPose(*c, b);
            // A child carried along by its body keeps its relative pose up to rounding; the small
            // tolerances stop that from rebuilding its fixtures.
            if (ct.parent() != c->parentSeen || ct.lossyScale() != c->scaleSeen ||
                glm::length(oldPos - c->posInOwner) > 1e-5f || std::abs(oldAngle - c->angleInOwner) > 1e-6f)
                dirtyColliders_.Add(*c);
        }
    }
    // Colliders without a Rigidbody2D sit on static bodies of their own. Dirty ones are skipped
    // because the coming rebuild handles them.
    for (auto& cp : colliders_) {
        Collider2DSlot& s = *cp;
        if (!s.ownBody || s.dirty) continue;
        Transform& ct = s.collider->transform();
        int layer = s.collider->gameObject()->layer();
        if (layer != s.layer) {
            s.layer = layer;
            for (b2Fixture* f : s.fixtures) f->Refilter();
        }
        if (ct.version() == s.versionSeen) continue;
        s.versionSeen = ct.version();
        // A new parent can mean a new owning body, and a new scale means new fixture sizes, so
        // moving the static body would not be enough.
        if (ct.parent() != s.parentSeen || ct.lossyScale() != s.scaleSeen) {
            dirtyColliders_.Add(s);
            continue;
        }
        glm::vec3 p = ct.position();
        float angle = AngleOf(ct.rotation());
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) continue;
        // Moving a static body does not wake its neighbours. Those touching it at the old place
        // are woken before the move, or they would sleep on without support; those at the new
        // place are woken after it.
        WakeTouching(s.ownBody);
        s.ownBody->SetTransform(b2Vec2(p.x, p.y), angle);
        for (b2Fixture* f : s.fixtures) WakeIn(f->GetAABB(0));
    }
}

void Box2DWorld::PreStep(float dt) {
    // A negative force limit breaks the joint before it can act in this step, so the reported
    // force is zero.
    for (auto& j : joints_)
        if (j->handle && j->joint->breakForce_ < 0) BreakJoint(*j, 0.0f);
    for (auto& bp : bodies_) {
        Body2DSlot& b = *bp;
        b2Body& body = *b.body;
        if (body.GetType() == b2_kinematicBody && (b.hasTargetPos || b.hasTargetAngle)) {
            // A kinematic move becomes the velocity that carries the body there in this step.
            glm::vec2 pos = ToGlm(body.GetPosition());
            // A missing target falls back to the current value, which gives zero velocity for that
            // part.
            glm::vec2 target = b.hasTargetPos ? b.targetPos : pos;
            float angle = b.hasTargetAngle ? b.targetAngle : body.GetAngle();
            // Needs a non-zero dt. A target 0.1 away with dt 0.02 gives a speed of 5.
            body.SetLinearVelocity(ToB2((target - pos) / dt));
            body.SetAngularVelocity((angle - body.GetAngle()) / dt);
            body.SetAwake(true);
            b.moving = true;
        }
        RigidbodyConstraints2D k = b.rb->constraints();
        if (body.GetType() == b2_dynamicBody && k != RigidbodyConstraints2D::None) {
            // Clearing the velocity keeps the body from setting off along a frozen axis; PostStep
            // undoes what the solver still adds.
            b2Vec2 v = body.GetLinearVelocity();
            if (HasFlag(k, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
            if (HasFlag(k, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
            body.SetLinearVelocity(v);
        }
        // Recorded after the adjustments above and before the solver changes it.
        b.preVelocity = ToGlm(body.GetLinearVelocity());
    }
}

void Box2DWorld::PostStep(float dt) {
    for (auto& j : joints_) {
        if (!j->handle) continue;
        Joint2D* joint = j->joint;
        if (joint->breakForce_ >= kUnbreakable && joint->breakTorque_ >= kUnbreakable) continue;
        // Box2D stores joint impulses; the inverse time step turns them into the force and torque
        // that the limits are compared with.
        float force = j->handle->GetReactionForce(1.0f / dt).Length();
        float torque = std::abs(j->handle->GetReactionTorque(1.0f / dt));
        if (force > joint->breakForce_ || torque > joint->breakTorque_) BreakJoint(*j, force);
    }
    for (auto& bp : bodies_) {
        Body2DSlot& b = *bp;
        b2Body& body = *b.body;
        if (b.moving) {
            // Sets the exact target, because rounding and Box2D's cap on travel per step can leave
            // the body short of it. The velocity is then cleared, or the next step would carry the
            // body on past the target.
            body.SetTransform(b.hasTargetPos ? ToB2(b.targetPos) : body.GetPosition(),
                              b.hasTargetAngle ? b.targetAngle : body.GetAngle());
            body.SetLinearVelocity(b2Vec2(0, 0));
            body.SetAngularVelocity(0);
            b.moving = b.hasTargetPos = b.hasTargetAngle = false;
            writeList_.push_back(&b);
            continue;
        }
        if (body.GetType() != b2_dynamicBody || !body.IsAwake()) continue;
        b2Vec2 p = body.GetPosition();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(body.GetAngle())) {
            Log::Error(fmt::format("Rigidbody2D on '{}' left the simulation's range; it is stopped",
                                   ObjectName(b.rb)));
            // The body goes back to its held position, unturned and at rest, and carries on below
            // so the transform gets the repaired pose too.
            body.SetTransform(ToB2(b.frozen), 0);
            body.SetLinearVelocity(b2Vec2(0, 0));
            body.SetAngularVelocity(0);
        }
        RigidbodyConstraints2D k = b.rb->constraints();
        if (HasFlag(k, RigidbodyConstraints2D::FreezePositionX) ||
            HasFlag(k, RigidbodyConstraints2D::FreezePositionY)) {
            b2Vec2 q = body.GetPosition();
            b2Vec2 v = body.GetLinearVelocity();
            // Contacts and joints can still push along a frozen axis within the step: held at x =
            // 3 and pushed to 3.02, the body returns to 3 with no speed along x.
            if (HasFlag(k, RigidbodyConstraints2D::FreezePositionX)) q.x = b.frozen.x, v.x = 0;
            if (HasFlag(k, RigidbodyConstraints2D::FreezePositionY)) q.y = b.frozen.y, v.y = 0;
            body.SetTransform(q, body.GetAngle());
            body.SetLinearVelocity(v);
        }
        writeList_.push_back(&b);
    }
    CollectPairs();
    WriteBack();
}

void Box2DWorld::WriteBack() {
    if (writeList_.empty()) return;
    // Writing a parent's pose carries its children along, so a child body must be written after
    // its parent to end at its own world pose.
    std::vector<Body2DSlot*> order = physics_detail::ParentsFirst(
        writeList_, [](Body2DSlot* b) -> Transform& { return b->rb->transform(); });
    for (Body2DSlot* b : order) {
        Transform& t = b->rb->transform();
        b2Vec2 p = b->body->GetPosition();
        // Depth stays as game code set it. The rotation is made from the angle alone, so a tilt
        // about x or y does not survive.
        t.SetPosition({p.x, p.y, t.position().z});
        t.SetRotation(glm::angleAxis(b->body->GetAngle(), glm::vec3(0, 0, 1)));
    }
    // Versions are noted once the poses are all written, so the next SyncPoses does not take the
    // simulation's own moves for changes by game code.
    for (Body2DSlot* b : order) {
        b->versionSeen = b->rb->transform().version();
        for (Collider2DSlot* c : b->colliders) c->versionSeen = c->collider->transform().version();
    }
    writeList_.clear();
}

}  // namespace platform::physics2d_detail
