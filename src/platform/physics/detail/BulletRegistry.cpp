// Registration: components join and leave the world, and mark what must be built again.
#include "platform/physics/detail/BulletWorld.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics_detail {

// A second call for the same body does nothing. The proxy and Bullet's user pointer hold the
// address of the slot or its parts, so the slot must not move in memory while the body lives.
void BulletWorld::AddBody(Rigidbody* rb) {
    if (rb->slot_) return;
    BodySlot& b = bodies_.Make(rb->slot_, this);
    b.rb = rb;
    b.proxy.kind = ProxyKind::Body;
    b.proxy.body = &b;
    b.proxy.layer = rb->gameObject()->layer();
    b.com = rb->customCenterOfMass_ ? rb->centerOfMass_ : glm::vec3(0.0f);
    b.localInertia = btVector3(0.1f, 0.1f, 0.1f);
    // The colliders are not known yet, so the body starts with mass 1 and the placeholder shape
    // and is queued for a rebuild below. There is no motion state: poses are copied to and from
    // the Transform by hand.
    btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, placeholderShape_.get(), b.localInertia);
    b.body = std::make_unique<btRigidBody>(ci);
    b.body->setUserPointer(&b.proxy);
    // Without this flag Bullet would overwrite the body's own gravity with the world's on joining.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setDamping(0, 0);  // drag is applied by the world, the way the game's tuning expects
    b.body->setSleepingThresholds(settings_.sleepLinearThreshold, settings_.sleepAngularThreshold);
    Transform& t = rb->transform();
    btTransform frame = b.FrameFor(t.position(), t.rotation());
    b.body->setWorldTransform(frame);
    // PreStep measures kinematic movement from the interpolation pose, so both must start equal or
    // the first step would see a jump.
    b.body->setInterpolationWorldTransform(frame);
    b.versionSeen = t.version();
    b.frozenPosition = ToGlm(frame.getOrigin());
    ApplyBodySettings(b);
    if (!rb->isKinematic()) {
        // An axis whose factor is 0 starts at rest, whatever velocity was stored.
        b.body->setLinearVelocity(ToBt(rb->velocity_) * b.body->getLinearFactor());
        b.body->setAngularVelocity(ToBt(rb->angularVelocity_) * b.body->getAngularFactor());
    }
    dirtyBodies_.Add(b);
    MarkSubtreeColliders(rb->gameObject());
    MarkJointsOf(rb);
}

// The velocities are stored in the component so that AddBody can restore them. With quiet set,
// colliders and joints are released but not queued for rebuilding.
void BulletWorld::RemoveBody(Rigidbody* rb, bool quiet) {
    BodySlot* b = rb->slot_;
    if (!b) return;
    rb->velocity_ = ToGlm(b->body->getLinearVelocity());
    rb->angularVelocity_ = ToGlm(b->body->getAngularVelocity());
    if (b->inWorld) {
        // Must come before the removal, since the search for neighbours needs the body's contacts
        // and broadphase handle.
        WakeAround(b->body.get());
        RemoveBodyFromWorld(*b);
    }
    for (ColliderSlot* c : b->colliders) {
        DetachOwnObject(*c);
        c->owner = nullptr;
        if (!quiet) dirtyColliders_.Add(*c);
    }
    // Iterates over a copy, because RemoveConstraint erases from b->joints.
    auto joints = b->joints;
    for (JointSlot* j : joints) {
        RemoveConstraint(*j);
        if (!quiet) MarkJointDirty(*j);
    }
    if (b->compound) retiredShapes_.push_back(std::move(b->compound));
    // The queues hold plain pointers to the slot, so they must drop it before it is removed.
    dirtyBodies_.Erase(b);
    std::erase(writeList_, b);
    bodies_.Remove(rb->slot_);
}

void BulletWorld::BodySettingsChanged(BodySlot& b, bool rebuild) {
    ApplyBodySettings(b);
    if (b.inWorld && b.kinematicInWorld != b.kinematic()) {
        // Static and dynamic bodies live in different lists and pass different pair filters.
        RemoveBodyFromWorld(b);
        AddBodyToWorld(b);
    }
    if (!b.kinematic()) b.body->activate(true);
    if (rebuild) dirtyBodies_.Add(b);
}

void BulletWorld::AddCollider(Collider* c) {
    if (c->slot_) return;
    ColliderSlot& s = colliders_.Make(c->slot_, this);
    s.collider = c;
    s.proxy.collider = &s;
    dirtyColliders_.Add(s);
}

// Neighbours are woken while the collider's own object is still in place; the pointers in queues
// and contacts go before the slot does.
void BulletWorld::RemoveCollider(Collider* c, bool quiet) {
    ColliderSlot* s = c->slot_;
    if (!s) return;
    if (s->owner) {
        std::erase(s->owner->colliders, s);
        // The entry is nulled, not erased, so that the indices of the other children still match
        // the compound shape.
        for (auto& cc : s->owner->childColliders)
            if (cc == c) cc = nullptr;
        dirtyBodies_.Add(*s->owner);
    }
    if (s->object && !quiet) WakeAround(s->object.get());
    DetachOwnObject(*s);
    if (s->shape) retiredShapes_.push_back(std::move(s->shape));
    contacts_.Drop(c);
    dirtyColliders_.Erase(s);
    colliders_.Remove(c->slot_);
}

void BulletWorld::ColliderChanged(ColliderSlot& s) {
    dirtyColliders_.Add(s);
}

void BulletWorld::AddJoint(HingeJoint* h) {
    if (h->slot_) return;
    JointSlot& j = joints_.Make(h->slot_, this);
    j.joint = h;
    MarkJointDirty(j);
}

// Waking comes before RemoveConstraint, which clears the body pointers. Any recorded break is
// forgotten as well, so that none refers to a removed joint.
void BulletWorld::RemoveJoint(HingeJoint* h) {
    JointSlot* j = h->slot_;
    if (!j) return;
    if (j->constraint) {
        if (j->a) j->a->body->activate(true);
        if (j->b) j->b->body->activate(true);
    }
    RemoveConstraint(*j);
    dirtyJoints_.Erase(j);
    breaks_.Forget(h);
    joints_.Remove(h->slot_);
}

void BulletWorld::JointChanged(JointSlot& j, bool remake) {
    if (j.broken) return;
    // Without a constraint even a small change queues a build, since it may supply what the joint
    // was waiting for.
    if (remake || !j.constraint) {
        MarkJointDirty(j);
        return;
    }
    ApplyJointSettings(j);
    if (j.a) j.a->body->activate(true);
    if (j.b) j.b->body->activate(true);
}

void BulletWorld::MarkJointDirty(JointSlot& j) {
    if (j.broken) return;
    dirtyJoints_.Add(j);
}

void BulletWorld::MarkSubtreeColliders(SceneObject* root) {
    for (Collider* c : root->GetComponentsInChildren<Collider>(true))
        if (c->slot_) dirtyColliders_.Add(*c->slot_);
}

// Searches all joints, because one still waiting for its body is not in any body's joint list.
void BulletWorld::MarkJointsOf(Rigidbody* rb) {
    for (auto& j : joints_)
        if (j->joint->gameObject() == rb->gameObject() || j->joint->connectedBody() == rb) MarkJointDirty(*j);
}

BodySlot* BulletWorld::NearestBody(Collider* c) const {
    return NearestBodySlot<Rigidbody>(c->gameObject(), [](Rigidbody* rb) { return rb->slot_; });
}

}  // namespace platform::physics_detail
