// Sync and step: what game code changed goes into the world before a step, the step's result
// goes back to the objects after it.
#include "platform/physics/detail/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace platform::physics_detail {

// Colliders first, then the bodies they belong to.
void BulletWorld::BuildDirty() {
    // Draining the colliders queues their owners in dirtyBodies_, which is why the bodies are
    // drained second: a body is then rebuilt once, with all its new shapes ready.
    dirtyColliders_.Drain([this](ColliderSlot& s) {
        BodySlot* owner = NearestBody(s.collider);
        MoveToBody(s, owner, dirtyBodies_);
        DetachOwnObject(s);
        BuildColliderShape(s);
        // Recorded so that SyncPoses takes only later changes for new ones.
        s.versionSeen = s.collider->transform().version();
        s.parentSeen = s.collider->transform().parent();
        s.layerSeen = s.collider->gameObject()->layer();
        // A collider with a body above it becomes part of that body; one without gets an object of
        // its own in the world.
        if (owner)
            dirtyBodies_.Add(*owner);
        else
            AttachOwnObject(s);
    });
    dirtyBodies_.Drain([this](BodySlot& b) { RebuildBody(b); });
}

// Finds what game code moved by comparing each transform's version with the last one seen. Small
// changes go straight into the world; a new parent, scale or place within a body only queues a
// rebuild.
void BulletWorld::SyncPoses() {
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        if (!b.inWorld) continue;
        Transform& t = b.rb->transform();
        if (t.version() != b.versionSeen) {
            b.versionSeen = t.version();
            glm::vec3 pos = t.position();
            glm::quat rot = t.rotation();
            if (!Finite(pos) || !Finite(rot)) {
                Log::Error(fmt::format("Rigidbody on '{}': refused a non-finite position", ObjectName(b.rb)));
                const btTransform& cur = b.body->getWorldTransform();
                glm::quat r = ToGlm(cur.getRotation());
                // Bullet's pose sits at the centre of mass, so the turned offset is taken off to
                // get the object's own position.
                t.SetPosition(ToGlm(cur.getOrigin()) - r * b.com);
                t.SetRotation(r);
                // Putting the old pose back changes the version too, so it is read again;
                // otherwise this write would look like another move.
                b.versionSeen = t.version();
            } else {
                btTransform frame = b.FrameFor(pos, rot);
                if (b.kinematic()) {
                    // Moved by game code: the body travels there during the next step.
                    b.hasKinematicTarget = true;
                    b.kinematicTarget = frame;
                } else {
                    // A dynamic body is teleported: both poses are set together, so the jump is
                    // not mistaken for movement.
                    b.body->setWorldTransform(frame);
                    b.body->setInterpolationWorldTransform(frame);
                    b.body->activate(true);
                    // Frozen axes hold the new place from now on; with the old value PostStep
                    // would pull the body back.
                    b.frozenPosition = ToGlm(frame.getOrigin());
                    dynamics_->updateSingleAabb(b.body.get());
                }
            }
        }
        for (ColliderSlot* c : b.colliders) {
            Transform& ct = c->collider->transform();
            // Tested before the version check, as a layer can change without the transform moving.
            if (c->collider->gameObject()->layer() != c->layerSeen) dirtyBodies_.Add(b);
            if (ct.version() == c->versionSeen) continue;
            c->versionSeen = ct.version();
            if (ct.parent() != c->parentSeen || ct.lossyScale() != c->scaleSeen) {
                dirtyColliders_.Add(*c);
                continue;
            }
            // A collider on the body's own object moves with it, so its place within the body is
            // unchanged.
            if (&ct == &t) continue;
            glm::vec3 oldPos = c->posInOwner;
            glm::quat oldRot = c->rotInOwner;
            ComputeColliderPose(*c, b);
            // Moving the whole body can also raise a child's version, so the local pose itself is
            // compared, with room for rounding. The absolute value is needed because q and -q are
            // the same rotation; the limit amounts to about 0.16 degrees.
            if (glm::length(oldPos - c->posInOwner) > 1e-5f ||
                std::abs(glm::dot(oldRot, c->rotInOwner)) < 1 - 1e-6f)
                dirtyBodies_.Add(b);
        }
    }
    // A copy, so that changes to ownObjects_ during the loop cannot upset it.
    auto statics = ownObjects_;
    for (ColliderSlot* s : statics) {
        Transform& ct = s->collider->transform();
        int layer = s->collider->gameObject()->layer();
        if (layer != s->layerSeen) {
            s->layerSeen = layer;
            s->proxy.layer = layer;
            btBroadphaseProxy* h = s->object->getBroadphaseHandle();
            // Each layer is one bit, so layer 3 gives 8; the clamp keeps the shift within 32 bits.
            h->m_collisionFilterGroup =
                static_cast<int>(1u << static_cast<unsigned>(std::clamp(layer, 0, 31)));
            h->m_collisionFilterMask = static_cast<int>(matrix_.MaskOf(layer));
            // Pairs found under the old group and mask would otherwise stay; refreshing drops them
            // and enters the object again with the new values.
            dynamics_->refreshBroadphaseProxy(s->object.get());
        }
        if (ct.version() == s->versionSeen) continue;
        s->versionSeen = ct.version();
        if (ct.parent() != s->parentSeen || ct.lossyScale() != s->scaleSeen) {
            dirtyColliders_.Add(*s);
            continue;
        }
        // Wakes bodies twice: here those that rested on the collider at its old place, and after
        // the move those it has now reached.
        WakeAround(s->object.get());
        PlaceOwnObject(*s);
        dynamics_->updateSingleAabb(s->object.get());
        WakeAround(s->object.get());
    }
}

void BulletWorld::PreStep(float dt) {
    // Runs first because springs wake their bodies, which the loop below must already see as
    // active.
    ApplySprings();

    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        b.touched = false;
        if (b.kinematic()) {
            if (b.hasKinematicTarget) {
                body.setWorldTransform(b.kinematicTarget);
                b.hasKinematicTarget = false;
                // PostStep passes over kinematic bodies, so this one is queued here for WriteBack.
                writeList_.push_back(&b);
            }
            btVector3 lin, ang;
            // The interpolation pose still holds the place from the last step, so a body moved 0.1
            // in a step of 0.02 gets a velocity of 5, and one that was not moved gets 0.
            btTransformUtil::calculateVelocity(body.getInterpolationWorldTransform(),
                                               body.getWorldTransform(), dt, lin, ang);
            b.preVelocity = ToGlm(lin);
            b.preAngularVelocity = ToGlm(ang);
            continue;
        }
        if (body.isActive()) {
            Rigidbody* rb = b.rb;
            // Drag 0.5 over 0.02 s keeps 0.99 of the velocity. The floor at 0 means strong drag
            // can stop a body but not send it backwards.
            float lf = std::max(0.0f, 1.0f - rb->drag() * dt);
            float af = std::max(0.0f, 1.0f - rb->angularDrag() * dt);
            if (lf != 1.0f) body.setLinearVelocity(body.getLinearVelocity() * lf);
            if (af != 1.0f) body.setAngularVelocity(body.getAngularVelocity() * af);
            b.prePosition = body.getWorldTransform().getOrigin();
            b.preAcceleration =
                (body.getGravity() + body.getTotalForce()) * body.getInvMass() * body.getLinearFactor();
        }
        b.preVelocity = ToGlm(body.getLinearVelocity());
        b.preAngularVelocity = ToGlm(body.getAngularVelocity());
    }

    // Triggers on bodies stand where their bodies stand at the start of the step.
    for (auto& bp : bodies_)
        for (ColliderSlot* c : bp->colliders)
            if (c->object) c->object->setWorldTransform(bp->body->getWorldTransform() * c->localInBody);
}

void BulletWorld::PostStep(float dt) {
    // Reads the joint feedback of the step just taken. A body freed here has an empty joint list
    // by the time the free flight test below looks at it.
    BreakOverloadedJoints();
    CollectPairs();
    dynamics_->ReleasePredictiveContacts();

    float dt2 = dt * dt;
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        if (!b.inWorld || b.kinematic() || !b.body->isActive()) continue;
        btRigidBody& body = *b.body;
        btTransform tr = body.getWorldTransform();
        btVector3 pos = tr.getOrigin();
        btVector3 v = body.getLinearVelocity();
        if (!Finite(pos) || !Finite(v) || !Finite(body.getAngularVelocity())) {
            Log::Error(
                fmt::format("Rigidbody on '{}' left the simulation's range; it is stopped where it was",
                            ObjectName(b.rb)));
            // Back to the position noted in PreStep. The velocities are cleared too, or they would
            // carry the bad values into the next step.
            tr.setOrigin(b.prePosition);
            body.setWorldTransform(tr);
            body.setInterpolationWorldTransform(tr);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            writeList_.push_back(&b);
            continue;
        }
        // A body in free flight moves exactly as constant acceleration over the step says
        // (x + v t + a t^2 / 2); the plain Euler step overshoots a fall by half a step's worth.
        if (!b.touched && b.joints.empty()) {
            btVector3 expected = b.prePosition + v * dt;
            // Only a body that went exactly where its velocity took it is corrected; anything
            // pushed elsewhere by the solver keeps its position. The tolerance is about 1e-5 and
            // grows with the distance covered.
            if ((pos - expected).length2() <= 1e-10f * (1.0f + (v * dt).length2()))
                pos -= 0.5f * dt2 * b.preAcceleration;
        }
        RigidbodyConstraints k = b.rb->constraints();
        if (k != RigidbodyConstraints::None) {
            // Sets frozen axes back exactly, so that small errors cannot add up over many steps.
            if (HasFlag(k, RigidbodyConstraints::FreezePositionX)) pos.setX(b.frozenPosition.x);
            if (HasFlag(k, RigidbodyConstraints::FreezePositionY)) pos.setY(b.frozenPosition.y);
            if (HasFlag(k, RigidbodyConstraints::FreezePositionZ)) pos.setZ(b.frozenPosition.z);
            body.setLinearVelocity(v * body.getLinearFactor());
        }
        if (pos != tr.getOrigin()) {
            tr.setOrigin(pos);
            body.setWorldTransform(tr);
            body.setInterpolationWorldTransform(tr);
        }
        float maxW = b.rb->maxAngularVelocity();
        btVector3 w = body.getAngularVelocity();
        // A negative maximum means no limit. Speed 10 with a maximum of 7 is scaled by 0.7,
        // keeping the axis; a resting body fails the strict comparison, so there is no division by
        // zero.
        if (maxW >= 0 && w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
        writeList_.push_back(&b);
    }
    WriteBack();
}

// Parents are written before their children, because moving a parent carries its children along;
// each child is then set to its own simulated pose.
void BulletWorld::WriteBack() {
    if (writeList_.empty()) return;
    std::vector<BodySlot*> order =
        ParentsFirst(writeList_, [](BodySlot* b) -> Transform& { return b->rb->transform(); });
    for (BodySlot* b : order) {
        const btTransform& tr = b->body->getWorldTransform();
        glm::quat rot = ToGlm(tr.getRotation());
        Transform& t = b->rb->transform();
        t.SetPosition(ToGlm(tr.getOrigin()) - rot * b->com);
        t.SetRotation(rot);
    }
    // A second pass, since writing one body can change the versions of objects below it. Versions
    // noted in the first loop could be out of date, and SyncPoses would take the world's own
    // writes for moves by game code.
    for (BodySlot* b : order) {
        b->versionSeen = b->rb->transform().version();
        for (ColliderSlot* c : b->colliders) {
            c->versionSeen = c->collider->transform().version();
            if (c->object) c->object->setWorldTransform(b->body->getWorldTransform() * c->localInBody);
        }
    }
    writeList_.clear();
}

// Wakes dynamic bodies around obj in two ways: those sharing a contact manifold with it, and those
// whose bounds come near its own. Call it before removing or moving obj, while contacts and bounds
// still describe the old place.
void BulletWorld::WakeAround(btCollisionObject* obj) {
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == obj) other = m->getBody1();
        if (m->getBody1() == obj) other = m->getBody0();
        if (!other) continue;
        if (auto* rb = const_cast<btRigidBody*>(btRigidBody::upcast(other));
            rb && !rb->isStaticOrKinematicObject())
            rb->activate(true);
    }
    // An object without a shape or broadphase handle has no bounds to search with, so contacts are
    // all it can offer.
    if (!obj->getCollisionShape() || !obj->getBroadphaseHandle()) return;
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            auto* co = static_cast<btCollisionObject*>(p->m_clientObject);
            if (auto* rb = btRigidBody::upcast(co); rb && !rb->isStaticOrKinematicObject())
                rb->activate(true);
            return true;
        }
    } waker;
    btVector3 mn, mx;
    obj->getCollisionShape()->getAabb(obj->getWorldTransform(), mn, mx);
    // The margin also catches bodies that rest right beside the object without overlapping its
    // bounds.
    btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(mn - pad, mx + pad, waker);
}

}  // namespace platform::physics_detail
