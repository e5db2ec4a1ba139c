// Bodies in the world: their colliders' shapes, compound shape and mass, and the collision objects
// of static and trigger colliders.
#include "platform/physics/detail/BulletWorld.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletShapes.h"

namespace platform::physics_detail {

// Builds the Bullet shape from the collider's description and world scale, and remembers both in
// the slot. Volume, extent and inertia are kept for RebuildBody, so this has to run before the
// owning body is rebuilt.
void BulletWorld::BuildColliderShape(ColliderSlot& s) {
    Collider* c = s.collider;
    s.desc = c->Shape();
    s.scaleSeen = c->transform().lossyScale();
    ShapeParts parts = MakeShape(s.desc, s.scaleSeen);
    if (parts.noVertices)
        Log::Error(fmt::format("MeshCollider on '{}' has no vertices; it stands in as a small sphere",
                               ObjectName(c)));
    s.volume = parts.volume;
    s.minExtent = parts.minExtent;
    s.localInertiaPerMass = parts.inertiaPerMass;
    parts.shape->setUserPointer(&s);
    // The old shape is parked and not destroyed, because a body or compound may still hold a raw
    // pointer to it until it is rebuilt.
    if (s.shape) retiredShapes_.push_back(std::move(s.shape));
    s.shape = std::move(parts.shape);
}

void BulletWorld::ComputeColliderPose(ColliderSlot& s, const BodySlot& owner) const {
    Transform& ct = s.collider->transform();
    Transform& bt = owner.rb->transform();
    if (&ct == &bt) {
        // With scale 2 on all axes, a centre of (0, 0.5, 0) lies at (0, 1, 0).
        s.posInOwner = ct.lossyScale() * s.collider->center();
        s.rotInOwner = glm::quat(1, 0, 0, 0);
        return;
    }
    glm::vec3 worldPos = ct.TransformPoint(s.collider->center());
    glm::quat worldRot = ct.rotation();
    glm::quat inv = glm::inverse(bt.rotation());
    // The offset is turned into the owner's axes, but the owner's scale is not divided out. With
    // the owner at (1, 0, 0) turned 90 degrees about y, a world point (1, 0, -2) becomes (2, 0,
    // 0).
    s.posInOwner = inv * (worldPos - bt.position());
    s.rotInOwner = glm::normalize(inv * worldRot);
}

void BulletWorld::AddFilteredObject(btCollisionObject* obj, const Proxy& p) {
    // The layer becomes one bit, so layer 5 gives 32. Clamping keeps the shift within 32 bits;
    // layer 40 would use bit 31.
    int group = static_cast<int>(1u << static_cast<unsigned>(std::clamp(p.layer, 0, 31)));
    dynamics_->addCollisionObject(obj, group, static_cast<int>(matrix_.MaskOf(p.layer)));
}

// Gives a collider its own collision object, apart from any body's shape. The shape must be built
// by then, and for an owned collider localInBody must be set and any earlier object detached, as
// RebuildBody does.
void BulletWorld::AttachOwnObject(ColliderSlot& s) {
    Collider* c = s.collider;
    s.proxy.kind = c->isTrigger() ? ProxyKind::Trigger : ProxyKind::Static;
    s.proxy.body = s.owner;
    s.proxy.collider = &s;
    s.proxy.layer = c->gameObject()->layer();
    const PhysicMaterial* m = c->material().get();
    static const PhysicMaterial kDefault;
    if (!m) m = &kDefault;
    s.proxy.friction = m->dynamicFriction;
    s.proxy.restitution = m->bounciness;
    s.proxy.frictionCombine = m->frictionCombine;
    s.proxy.bounceCombine = m->bounceCombine;
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setUserPointer(&s.proxy);
    o.setFriction(m->dynamicFriction);
    o.setRestitution(m->bounciness);
    // Bullet still finds overlaps for such an object but does not push anything apart, which is
    // what lets CollectPairs see triggers.
    int flags = c->isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (s.owner) {
        // A trigger on a body travels with it.
        o.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setActivationState(DISABLE_DEACTIVATION);
        o.setWorldTransform(s.owner->body->getWorldTransform() * s.localInBody);
    } else {
        o.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        o.setActivationState(ISLAND_SLEEPING);
        PlaceOwnObject(s);
        ownObjects_.push_back(&s);
    }
    // Added last, because Bullet takes the bounds for its broadphase from the shape and transform
    // at that moment.
    AddFilteredObject(&o, s.proxy);
}

void BulletWorld::PlaceOwnObject(ColliderSlot& s) {
    Transform& ct = s.collider->transform();
    glm::vec3 pos = ct.TransformPoint(s.collider->center());
    glm::quat rot = ct.rotation();
    if (!Finite(pos) || !Finite(rot)) {
        Log::Error(fmt::format("{} on '{}': refused a non-finite position", s.collider->TypeName(),
                               ObjectName(s.collider)));
        return;
    }
    s.object->setWorldTransform(ToBt(pos, rot));
}

void BulletWorld::DetachOwnObject(ColliderSlot& s) {
    if (!s.object) return;
    // The world and ownObjects_ hold raw pointers, so both let go before the object is destroyed.
    dynamics_->removeCollisionObject(s.object.get());
    std::erase(ownObjects_, &s);
    s.object.reset();
}

// Recomputes what follows from the body's colliders: centre of mass, shape, inertia, surface,
// layer and sweep settings. The order matters, since the centre fixes each collider's place in the
// body, and the body must leave the world before its shape is swapped and return after its
// settings are applied.
void BulletWorld::RebuildBody(BodySlot& b) {
    b.dirty = false;
    Rigidbody* rb = b.rb;
    Transform& t = rb->transform();
    glm::vec3 objPos = t.position();
    glm::quat objRot = t.rotation();

    std::vector<ColliderSlot*> solids;
    for (ColliderSlot* c : b.colliders) {
        ComputeColliderPose(*c, b);
        c->versionSeen = c->collider->transform().version();
        c->layerSeen = c->collider->gameObject()->layer();
        c->parentSeen = c->collider->transform().parent();
        if (!c->collider->isTrigger()) solids.push_back(c);
    }

    // Centre of mass: the volume centre of the solid colliders unless the game set one.
    glm::vec3 com(0.0f);
    if (rb->customCenterOfMass_) {
        com = rb->centerOfMass_;
    } else if (!solids.empty()) {
        std::vector<float> volumes;
        std::vector<glm::vec3> centres;
        for (ColliderSlot* c : solids) {
            volumes.push_back(c->volume);
            centres.push_back(c->posInOwner);
        }
        com = VolumeCentre(volumes, centres);
    }
    // Compared before b.com is overwritten; frozenPosition and the joints depend on the answer
    // below.
    bool comChanged = com != b.com;
    b.com = com;
    // The body's origin is the centre of mass: a collider at (0, 1, 0) with com (0, 0.25, 0) sits
    // at (0, 0.75, 0) in the body.
    for (ColliderSlot* c : b.colliders) c->localInBody = ToBt(c->posInOwner - com, c->rotInOwner);

    // Shape: the collider's own shape when it sits at the centre, else a compound.
    btCollisionShape* shape = placeholderShape_.get();
    std::unique_ptr<btCompoundShape> compound;
    b.childColliders.clear();
    btVector3 inertia(0.1f, 0.1f, 0.1f);  // per unit mass, for a body without colliders
    float minExtent = 0;
    // The bare shape is only correct without offset or rotation. Both w = 1 and w = -1 mean no
    // rotation, hence the inner abs. A custom centre of mass away from the shape fails the test
    // and leads to a compound.
    if (solids.size() == 1 && glm::length(solids[0]->posInOwner - com) < 1e-6f &&
        std::abs(std::abs(solids[0]->rotInOwner.w) - 1.0f) < 1e-6f) {
        shape = solids[0]->shape.get();
        inertia = solids[0]->localInertiaPerMass;
        b.childColliders.push_back(solids[0]->collider);
        minExtent = solids[0]->minExtent;
    } else if (!solids.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        std::vector<MassPart> parts;
        minExtent = solids[0]->minExtent;
        for (ColliderSlot* c : solids) {
            compound->addChildShape(c->localInBody, c->shape.get());
            // Pushed in the same order as the child shapes, so that index i means the same
            // collider in both.
            b.childColliders.push_back(c->collider);
            minExtent = std::min(minExtent, c->minExtent);
            parts.push_back({c->volume, c->localInBody, c->localInertiaPerMass});
        }
        inertia = CombinedInertia(parts);
        shape = compound.get();
    }
    // Bullet reads an inertia of 0 as an axis that cannot turn, so tiny, zero and NaN values are
    // raised to a small positive one.
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 1e-8f)) inertia[i] = 1e-8f;
    b.localInertia = inertia;

    // Surface and layer come from the first solid collider.
    static const PhysicMaterial kDefault;
    const PhysicMaterial* m = solids.empty() ? nullptr : solids[0]->collider->material().get();
    if (!m) m = &kDefault;
    b.proxy.friction = m->dynamicFriction;
    b.proxy.restitution = m->bounciness;
    b.proxy.frictionCombine = m->frictionCombine;
    b.proxy.bounceCombine = m->bounceCombine;
    b.proxy.layer = solids.empty() ? rb->gameObject()->layer() : solids[0]->collider->gameObject()->layer();
    b.body->setFriction(m->dynamicFriction);
    b.body->setRestitution(m->bounciness);

    bool wasIn = b.inWorld;
    if (wasIn) RemoveBodyFromWorld(b);
    b.body->setCollisionShape(shape);
    if (b.compound) retiredShapes_.push_back(std::move(b.compound));
    b.compound = std::move(compound);

    btTransform frame = b.FrameFor(objPos, objRot);
    if (Finite(frame.getOrigin())) {
        b.body->setWorldTransform(frame);
        b.body->setInterpolationWorldTransform(frame);
        // A new centre moves the body's origin without moving the object, so the held position has
        // to follow.
        if (comChanged) b.frozenPosition = ToGlm(frame.getOrigin());
    }
    b.versionSeen = t.version();

    // Fast small bodies are swept so they do not pass through thin blocks in one step.
    if (settings_.continuousCollision && !solids.empty() && !b.kinematic()) {
        // Bullet sweeps a body once it moves farther in a step than the threshold. A minExtent of
        // 0.2 gives a threshold of 0.1 and a swept radius of 0.16; zeros turn sweeping off.
        b.body->setCcdMotionThreshold(0.5f * minExtent);
        b.body->setCcdSweptSphereRadius(0.8f * minExtent);
    } else {
        b.body->setCcdMotionThreshold(0);
        b.body->setCcdSweptSphereRadius(0);
    }
    ApplyBodySettings(b);
    AddBodyToWorld(b);

    // Done after the body has its new frame, as a trigger's transform and layer are set when it is
    // attached.
    for (ColliderSlot* c : b.colliders) {
        if (!c->collider->isTrigger()) continue;
        DetachOwnObject(*c);
        AttachOwnObject(*c);
    }
    if (comChanged)
        for (JointSlot* j : b.joints) MarkJointDirty(*j);
}

void BulletWorld::ApplyBodySettings(BodySlot& b) {
    Rigidbody* rb = b.rb;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb->isKinematic()) {
        // Zero mass makes Bullet set the static flag, so setCollisionFlags has to come after it to
        // leave the body kinematic and not static.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        float mass = rb->mass() > 0 && std::isfinite(rb->mass()) ? rb->mass() : 1.0f;
        body.setMassProps(mass, b.localInertia * mass);
        body.setCollisionFlags(flags);
        // Plain setActivationState is ignored in this state, so a body that was kinematic needs
        // the forced call before it can sleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    // Bullet turns gravity into a force with the current mass, so this follows setMassProps.
    body.setGravity(rb->useGravity() && !rb->isKinematic() ? ToBt(gravity_) : btVector3(0, 0, 0));
    RigidbodyConstraints k = rb->constraints();
    body.setLinearFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                   HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                   HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                    HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                    HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    // The factors only filter later changes, so speed already held on a newly frozen axis is
    // removed here: (1, 2, 3) with y frozen becomes (1, 0, 3).
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
}

void BulletWorld::AddBodyToWorld(BodySlot& b) {
    int group = static_cast<int>(1u << static_cast<unsigned>(std::clamp(b.proxy.layer, 0, 31)));
    dynamics_->addRigidBody(b.body.get(), group, static_cast<int>(matrix_.MaskOf(b.proxy.layer)));
    b.inWorld = true;
    b.kinematicInWorld = b.kinematic();
}

void BulletWorld::RemoveBodyFromWorld(BodySlot& b) {
    dynamics_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

}  // namespace platform::physics_detail
