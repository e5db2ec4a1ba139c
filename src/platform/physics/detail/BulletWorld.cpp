#include "platform/physics/detail/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/IslandSolver.h"

namespace platform::physics_detail {

namespace {

constexpr float kMinExtent = 1e-4f;

Proxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr;
}

bool Finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Surfaces combine by the materials' modes instead of Bullet's product.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    Proxy* pa = ProxyOf(a);
    Proxy* pb = ProxyOf(b);
    if (!pa || !pb) return a->getFriction() * b->getFriction();
    return PhysicMaterial::Combine(pa->friction, pa->frictionCombine, pb->friction, pb->frictionCombine);
}
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    Proxy* pa = ProxyOf(a);
    Proxy* pb = ProxyOf(b);
    if (!pa || !pb) return a->getRestitution() * b->getRestitution();
    return PhysicMaterial::Combine(pa->restitution, pa->bounceCombine, pb->restitution, pb->bounceCombine);
}
void InstallCombineCallbacks() {
    static std::once_flag once;
    std::call_once(once, [] {
        gCalculateCombinedFrictionCallback = &CombinedFriction;
        gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    });
}

// Which pairs of collision objects the broadphase keeps: the layer matrix, never a body with
// itself, contacts only where a dynamic body takes part, triggers only where some body does.
bool PairAllowed(const Proxy& a, const Proxy& b, const LayerCollisionMatrix& matrix) {
    if (a.kind == ProxyKind::Body && a.body->childColliders.empty()) return false;
    if (b.kind == ProxyKind::Body && b.body->childColliders.empty()) return false;
    if (!matrix.Collides(a.layer, b.layer)) return false;
    if (a.body && a.body == b.body) return false;
    bool trigger = a.kind == ProxyKind::Trigger || b.kind == ProxyKind::Trigger;
    if (!trigger) return a.dynamic() || b.dynamic();
    return a.body || b.body;
}

struct LayerFilter : btOverlapFilterCallback {
    explicit LayerFilter(const LayerCollisionMatrix& m) : matrix(m) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Proxy* a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Proxy* b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && PairAllowed(*a, *b, matrix);
    }
    const LayerCollisionMatrix& matrix;
};

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

btMatrix3x3 BasisWithZ(const btVector3& z) {
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

std::string ObjectName(const Component* c) {
    return c && c->gameObject() ? c->gameObject()->name() : std::string("?");
}

}  // namespace

Collider* Proxy::ColliderAt(int childIndex) const {
    if (kind != ProxyKind::Body) return collider ? collider->collider : nullptr;
    const auto& list = body->childColliders;
    if (list.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(list.size())) return list[0];
    return list[static_cast<size_t>(childIndex)];
}

bool Proxy::dynamic() const {
    return body && !body->kinematic();
}

bool BodySlot::kinematic() const {
    return rb->isKinematic();
}

bool QueryFilter::Accepts(const Proxy* p, Collider* c) const {
    if (!p || !c) return false;
    int layer = c->gameObject()->layer();
    if (layer < 0 || layer >= 32 ||
        !((static_cast<unsigned>(layerMask) >> static_cast<unsigned>(layer)) & 1u))
        return false;
    if (!hitTriggers && c->isTrigger()) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Construction

BulletWorld::BulletWorld(PhysicsWorld& owner, const PhysicsSettings& settings,
                         const LayerCollisionMatrix& matrix)
    : owner_(owner), settings_(settings), matrix_(matrix), gravity_(settings.gravity) {
    InstallCombineCallbacks();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<LayerFilter>(matrix_);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    if (settings_.solver == PhysicsSolverType::MLCP) {
        solver_ = std::make_unique<IslandSolver>(settings_.mlcpMaxIslandRows);
    } else {
        solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    }
    dynamics_ =
        std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    dynamics_->setGravity(ToBt(gravity_));
    btContactSolverInfo& info = dynamics_->getSolverInfo();
    info.m_numIterations = settings_.solverIterations;
    info.m_restitutionVelocityThreshold = settings_.bounceThreshold;
    if (settings_.solver == PhysicsSolverType::MLCP) {
        // A direct solver wants one small matrix per island rather than islands batched together,
        // and a touch of softness keeps redundant contact rows solvable.
        info.m_minimumSolverBatchSize = 1;
        info.m_globalCfm = 1e-5f;
    }
    placeholderShape_ = std::make_unique<btSphereShape>(0.5f);
    // Joints to the world hang from this body; each world has its own so threads share nothing.
    fixedBody_ = std::make_unique<btRigidBody>(0.0f, nullptr, nullptr);
}

BulletWorld::~BulletWorld() {
    for (auto& j : joints_) {
        RemoveConstraint(*j);
        if (j->joint) j->joint->slot_ = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->object) dynamics_->removeCollisionObject(c->object.get());
        if (c->collider) c->collider->slot_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
        if (b->rb) b->rb->slot_ = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Registration

void BulletWorld::AddBody(Rigidbody* rb) {
    if (rb->slot_) return;
    auto slot = std::make_unique<BodySlot>();
    BodySlot& b = *slot;
    b.world = this;
    b.rb = rb;
    b.proxy.kind = ProxyKind::Body;
    b.proxy.body = &b;
    b.proxy.layer = rb->gameObject()->layer();
    b.com = rb->customCenterOfMass_ ? rb->centerOfMass_ : glm::vec3(0.0f);
    b.localInertia = btVector3(0.1f, 0.1f, 0.1f);
    btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, placeholderShape_.get(), b.localInertia);
    b.body = std::make_unique<btRigidBody>(ci);
    b.body->setUserPointer(&b.proxy);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setDamping(0, 0);  // drag is applied by the world, the way the game's tuning expects
    b.body->setSleepingThresholds(settings_.sleepLinearThreshold, settings_.sleepAngularThreshold);
    Transform& t = rb->transform();
    btTransform frame = b.FrameFor(t.position(), t.rotation());
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    b.versionSeen = t.version();
    b.frozenPosition = ToGlm(frame.getOrigin());
    ApplyBodySettings(b);
    if (!rb->isKinematic()) {
        b.body->setLinearVelocity(ToBt(rb->velocity_) * b.body->getLinearFactor());
        b.body->setAngularVelocity(ToBt(rb->angularVelocity_) * b.body->getAngularFactor());
    }
    rb->slot_ = &b;
    bodies_.push_back(std::move(slot));
    MarkBodyDirty(b);
    MarkSubtreeColliders(rb->gameObject());
    MarkJointsOf(rb);
}

void BulletWorld::RemoveBody(Rigidbody* rb, bool quiet) {
    BodySlot* b = rb->slot_;
    if (!b) return;
    rb->velocity_ = ToGlm(b->body->getLinearVelocity());
    rb->angularVelocity_ = ToGlm(b->body->getAngularVelocity());
    if (b->inWorld) {
        WakeAround(b->body.get());
        RemoveBodyFromWorld(*b);
    }
    for (ColliderSlot* c : b->colliders) {
        DetachOwnObject(*c);
        c->owner = nullptr;
        if (!quiet) MarkColliderDirty(*c);
    }
    auto joints = b->joints;
    for (JointSlot* j : joints) {
        RemoveConstraint(*j);
        if (!quiet) MarkJointDirty(*j);
    }
    if (b->compound) retiredShapes_.push_back(std::move(b->compound));
    std::erase(dirtyBodies_, b);
    std::erase(writeList_, b);
    rb->slot_ = nullptr;
    std::erase_if(bodies_, [b](const std::unique_ptr<BodySlot>& p) { return p.get() == b; });
}

void BulletWorld::BodySettingsChanged(BodySlot& b, bool rebuild) {
    ApplyBodySettings(b);
    if (b.inWorld && b.kinematicInWorld != b.kinematic()) {
        // Static and dynamic bodies live in different lists and pass different pair filters.
        RemoveBodyFromWorld(b);
        AddBodyToWorld(b);
    }
    if (!b.kinematic()) b.body->activate(true);
    if (rebuild) MarkBodyDirty(b);
}

void BulletWorld::AddCollider(Collider* c) {
    if (c->slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->world = this;
    slot->collider = c;
    slot->proxy.collider = slot.get();
    c->slot_ = slot.get();
    ColliderSlot& s = *slot;
    colliders_.push_back(std::move(slot));
    MarkColliderDirty(s);
}

void BulletWorld::RemoveCollider(Collider* c, bool quiet) {
    ColliderSlot* s = c->slot_;
    if (!s) return;
    if (s->owner) {
        std::erase(s->owner->colliders, s);
        for (auto& cc : s->owner->childColliders)
            if (cc == c) cc = nullptr;
        MarkBodyDirty(*s->owner);
    }
    if (s->object && !quiet) WakeAround(s->object.get());
    DetachOwnObject(*s);
    if (s->shape) retiredShapes_.push_back(std::move(s->shape));
    DropPairsOf(c);
    std::erase(dirtyColliders_, s);
    c->slot_ = nullptr;
    std::erase_if(colliders_, [s](const std::unique_ptr<ColliderSlot>& p) { return p.get() == s; });
}

void BulletWorld::ColliderChanged(ColliderSlot& s) {
    MarkColliderDirty(s);
}

void BulletWorld::AddJoint(HingeJoint* h) {
    if (h->slot_) return;
    auto slot = std::make_unique<JointSlot>();
    slot->world = this;
    slot->joint = h;
    h->slot_ = slot.get();
    JointSlot& j = *slot;
    joints_.push_back(std::move(slot));
    MarkJointDirty(j);
}

void BulletWorld::RemoveJoint(HingeJoint* h) {
    JointSlot* j = h->slot_;
    if (!j) return;
    if (j->constraint) {
        if (j->a) j->a->body->activate(true);
        if (j->b) j->b->body->activate(true);
    }
    RemoveConstraint(*j);
    std::erase(dirtyJoints_, j);
    for (auto& br : breaks_)
        if (br.joint == h) br.joint = nullptr;
    h->slot_ = nullptr;
    std::erase_if(joints_, [j](const std::unique_ptr<JointSlot>& p) { return p.get() == j; });
}

void BulletWorld::JointChanged(JointSlot& j, bool remake) {
    if (j.broken) return;
    if (remake || !j.constraint) {
        MarkJointDirty(j);
        return;
    }
    ApplyJointSettings(j);
    if (j.a) j.a->body->activate(true);
    if (j.b) j.b->body->activate(true);
}

void BulletWorld::MarkColliderDirty(ColliderSlot& s) {
    s.dirty = true;
    if (!s.inList) {
        s.inList = true;
        dirtyColliders_.push_back(&s);
    }
}

void BulletWorld::MarkBodyDirty(BodySlot& b) {
    b.shapeDirty = true;
    if (!b.inList) {
        b.inList = true;
        dirtyBodies_.push_back(&b);
    }
}

void BulletWorld::MarkJointDirty(JointSlot& j) {
    if (j.broken) return;
    j.dirty = true;
    if (!j.inList) {
        j.inList = true;
        dirtyJoints_.push_back(&j);
    }
}

void BulletWorld::MarkSubtreeColliders(SceneObject* root) {
    for (Collider* c : root->GetComponentsInChildren<Collider>(true))
        if (c->slot_) MarkColliderDirty(*c->slot_);
}

void BulletWorld::MarkJointsOf(Rigidbody* rb) {
    for (auto& j : joints_)
        if (j->joint->gameObject() == rb->gameObject() || j->joint->connectedBody() == rb) MarkJointDirty(*j);
}

BodySlot* BulletWorld::NearestBody(Collider* c) const {
    for (SceneObject* o = c->gameObject(); o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->slot_) return rb->slot_;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Building

void BulletWorld::BuildColliderShape(ColliderSlot& s) {
    Collider* c = s.collider;
    s.desc = c->Shape();
    glm::vec3 scale = glm::abs(c->transform().lossyScale());
    s.scaleSeen = c->transform().lossyScale();
    if (!Finite(scale)) scale = glm::vec3(1.0f);
    const ColliderShape& d = s.desc;
    std::unique_ptr<btCollisionShape> shape;
    switch (d.kind) {
        case ColliderShape::Kind::Sphere: {
            float r = std::max(kMinExtent, d.radius * std::max({scale.x, scale.y, scale.z}));
            shape = std::make_unique<btSphereShape>(r);
            s.volume = 4.18879f * r * r * r;
            s.minExtent = r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float across = axis == 0   ? std::max(scale.y, scale.z)
                           : axis == 1 ? std::max(scale.x, scale.z)
                                       : std::max(scale.x, scale.y);
            float r = std::max(kMinExtent, d.radius * across);
            float h = std::max(0.0f, d.height * scale[axis] - 2.0f * r);
            if (axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (axis == 1)
                shape = std::make_unique<btCapsuleShape>(r, h);
            else
                shape = std::make_unique<btCapsuleShapeZ>(r, h);
            s.volume = 3.14159265f * r * r * h + 4.18879f * r * r * r;
            s.minExtent = r;
            break;
        }
        case ColliderShape::Kind::Box: {
            glm::vec3 half = glm::max(d.halfExtents * scale, glm::vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min({half.x, half.y, half.z});
            box->setMargin(std::min(0.04f, 0.2f * smallest));
            s.volume = 8.0f * half.x * half.y * half.z;
            s.minExtent = smallest;
            shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Convex: {
            auto hull = std::make_unique<btConvexHullShape>();
            if (d.points)
                for (const glm::vec3& p : *d.points)
                    if (Finite(p)) hull->addPoint(ToBt(p * c->transform().lossyScale()), false);
            if (hull->getNumPoints() == 0) {
                Log::Error(fmt::format("MeshCollider on '{}' has no vertices; it stands in as a small sphere",
                                       ObjectName(c)));
                hull->addPoint(btVector3(0, 0, 0), false);
            }
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(0.005f);
            btVector3 mn, mx;
            hull->getAabb(btTransform::getIdentity(), mn, mx);
            btVector3 size = mx - mn;
            s.volume = std::max(1e-9f, size.x() * size.y() * size.z());
            s.minExtent = std::max(kMinExtent, 0.5f * std::min({size.x(), size.y(), size.z()}));
            shape = std::move(hull);
            break;
        }
    }
    shape->calculateLocalInertia(1.0f, s.localInertiaPerMass);
    shape->setUserPointer(&s);
    if (s.shape) retiredShapes_.push_back(std::move(s.shape));
    s.shape = std::move(shape);
}

void BulletWorld::ComputeColliderPose(ColliderSlot& s, const BodySlot& owner) const {
    Transform& ct = s.collider->transform();
    Transform& bt = owner.rb->transform();
    if (&ct == &bt) {
        s.posInOwner = ct.lossyScale() * s.collider->center();
        s.rotInOwner = glm::quat(1, 0, 0, 0);
        return;
    }
    glm::vec3 worldPos = ct.TransformPoint(s.collider->center());
    glm::quat worldRot = ct.rotation();
    glm::quat inv = glm::inverse(bt.rotation());
    s.posInOwner = inv * (worldPos - bt.position());
    s.rotInOwner = glm::normalize(inv * worldRot);
}

void BulletWorld::AddFilteredObject(btCollisionObject* obj, const Proxy& p) {
    int group = static_cast<int>(1u << static_cast<unsigned>(std::clamp(p.layer, 0, 31)));
    dynamics_->addCollisionObject(obj, group, static_cast<int>(matrix_.MaskOf(p.layer)));
}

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
    dynamics_->removeCollisionObject(s.object.get());
    std::erase(ownObjects_, &s);
    s.object.reset();
}

void BulletWorld::RebuildBody(BodySlot& b) {
    b.shapeDirty = false;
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
    float totalVolume = 0;
    for (ColliderSlot* c : solids) totalVolume += c->volume;
    if (rb->customCenterOfMass_) {
        com = rb->centerOfMass_;
    } else if (!solids.empty()) {
        for (ColliderSlot* c : solids) {
            float w = totalVolume > 0 ? c->volume / totalVolume : 1.0f / static_cast<float>(solids.size());
            com += w * c->posInOwner;
        }
    }
    bool comChanged = com != b.com;
    b.com = com;
    for (ColliderSlot* c : b.colliders) c->localInBody = ToBt(c->posInOwner - com, c->rotInOwner);

    // Shape: the collider's own shape when it sits at the centre, else a compound.
    btCollisionShape* shape = placeholderShape_.get();
    std::unique_ptr<btCompoundShape> compound;
    b.childColliders.clear();
    btVector3 inertia(0.1f, 0.1f, 0.1f);  // per unit mass, for a body without colliders
    float minExtent = 0;
    if (solids.size() == 1 && glm::length(solids[0]->posInOwner - com) < 1e-6f &&
        std::abs(std::abs(solids[0]->rotInOwner.w) - 1.0f) < 1e-6f) {
        shape = solids[0]->shape.get();
        inertia = solids[0]->localInertiaPerMass;
        b.childColliders.push_back(solids[0]->collider);
        minExtent = solids[0]->minExtent;
    } else if (!solids.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        minExtent = solids[0]->minExtent;
        for (ColliderSlot* c : solids) {
            compound->addChildShape(c->localInBody, c->shape.get());
            b.childColliders.push_back(c->collider);
            minExtent = std::min(minExtent, c->minExtent);
            // Inertia per unit mass of the whole: each child's share turned into the body frame,
            // moved to the centre of mass.
            float share =
                totalVolume > 0 ? c->volume / totalVolume : 1.0f / static_cast<float>(solids.size());
            const btMatrix3x3& r = c->localInBody.getBasis();
            btMatrix3x3 local = btMatrix3x3::getIdentity().scaled(c->localInertiaPerMass * share);
            btMatrix3x3 rotated = r * local * r.transpose();
            btVector3 d = c->localInBody.getOrigin();
            btScalar dd = d.dot(d);
            btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                              dd - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                              dd - d.z() * d.z());
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 3; ++k) sum[i][k] += rotated[i][k] + shift[i][k] * share;
        }
        inertia = btVector3(sum[0][0], sum[1][1], sum[2][2]);
        shape = compound.get();
    }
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
        if (comChanged) b.frozenPosition = ToGlm(frame.getOrigin());
    }
    b.versionSeen = t.version();

    // Fast small bodies are swept so they do not pass through thin blocks in one step.
    if (settings_.continuousCollision && !solids.empty() && !b.kinematic()) {
        b.body->setCcdMotionThreshold(0.5f * minExtent);
        b.body->setCcdSweptSphereRadius(0.8f * minExtent);
    } else {
        b.body->setCcdMotionThreshold(0);
        b.body->setCcdSweptSphereRadius(0);
    }
    ApplyBodySettings(b);
    AddBodyToWorld(b);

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
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        float mass = rb->mass() > 0 && std::isfinite(rb->mass()) ? rb->mass() : 1.0f;
        body.setMassProps(mass, b.localInertia * mass);
        body.setCollisionFlags(flags);
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    body.setGravity(rb->useGravity() && !rb->isKinematic() ? ToBt(gravity_) : btVector3(0, 0, 0));
    RigidbodyConstraints k = rb->constraints();
    body.setLinearFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                   HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                   HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                    HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                    HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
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

void BulletWorld::RemoveConstraint(JointSlot& j) {
    if (!j.constraint) return;
    dynamics_->removeConstraint(j.constraint.get());
    if (j.a) std::erase(j.a->joints, &j);
    if (j.b) std::erase(j.b->joints, &j);
    j.a = nullptr;
    j.b = nullptr;
    j.constraint.reset();
}

void BulletWorld::BuildConstraint(JointSlot& j) {
    HingeJoint* h = j.joint;
    Rigidbody* rbA = h->gameObject()->GetComponent<Rigidbody>();
    if (!rbA || !rbA->slot_) {
        if (!rbA && !j.reportedMissingBody)
            Log::Error(fmt::format("HingeJoint on '{}' needs a Rigidbody on the same object", ObjectName(h)));
        j.reportedMissingBody = true;
        return;
    }
    Rigidbody* rbB = h->connectedBody();
    BodySlot* A = rbA->slot_;
    BodySlot* B = rbB ? rbB->slot_ : nullptr;
    if (rbB && !B) return;  // the connected body is not in the world; the joint waits for it
    if (B == A) {
        Log::Error(fmt::format("HingeJoint on '{}' is connected to its own body", ObjectName(h)));
        return;
    }
    Transform& ta = h->transform();
    glm::vec3 pivot = ta.TransformPoint(h->anchor_);
    glm::vec3 axis = ta.rotation() * h->axis_;
    if (!(glm::length(axis) > 1e-6f) || !Finite(axis)) {
        Log::Error(fmt::format("HingeJoint on '{}' has no usable axis; using x", ObjectName(h)));
        axis = ta.rotation() * glm::vec3(1, 0, 0);
    }
    if (h->autoConfigureConnectedAnchor_ && !h->connectedAnchorComputed_) {
        h->connectedAnchor_ = rbB ? rbB->transform().InverseTransformPoint(pivot) : pivot;
        h->connectedAnchorComputed_ = true;
    }
    glm::vec3 pivotB = rbB ? rbB->transform().TransformPoint(h->connectedAnchor_) : h->connectedAnchor_;
    if (!Finite(pivot) || !Finite(pivotB)) {
        Log::Error(fmt::format("HingeJoint on '{}': refused a non-finite anchor", ObjectName(h)));
        return;
    }
    btMatrix3x3 basis = BasisWithZ(ToBt(glm::normalize(axis)));
    btTransform frameA = A->body->getWorldTransform().inverse() * btTransform(basis, ToBt(pivot));
    btTransform frameB = btTransform(basis, ToBt(pivotB));
    if (B) frameB = B->body->getWorldTransform().inverse() * frameB;
    j.constraint =
        std::make_unique<btHingeConstraint>(*A->body, B ? *B->body : *fixedBody_, frameA, frameB, false);
    j.a = A;
    j.b = B;
    ApplyJointSettings(j);
    dynamics_->addConstraint(j.constraint.get(), !h->enableCollision_);
    A->joints.push_back(&j);
    if (B) B->joints.push_back(&j);
    if (B && !h->enableCollision_ && A->body->getBroadphaseHandle() && B->body->getBroadphaseHandle()) {
        // Drop any contact the two had before they were joined.
        broadphase_->getOverlappingPairCache()->removeOverlappingPair(
            A->body->getBroadphaseHandle(), B->body->getBroadphaseHandle(), dispatcher_.get());
    }
    A->body->activate(true);
    if (B) B->body->activate(true);
}

void BulletWorld::ApplyJointSettings(JointSlot& j) {
    HingeJoint* h = j.joint;
    btHingeConstraint& c = *j.constraint;
    const JointLimits& l = h->limits_;
    if (h->useLimits_ && l.max - l.min < 359.999f && l.max >= l.min) {
        c.setLimit(glm::radians(l.min), glm::radians(l.max), settings_.hingeLimitSoftness,
                   settings_.hingeLimitBias, 1.0f);
    } else {
        c.setLimit(1.0f, -1.0f);  // a lower bound above the upper one leaves the hinge free
    }
    if (h->useMotor_)
        c.enableAngularMotor(true, glm::radians(h->motor_.targetVelocity), h->motor_.force * lastDt_);
    else
        c.enableMotor(false);
    bool breakable = (h->breakForce_ >= 0 && h->breakForce_ < kUnbreakable) ||
                     (h->breakTorque_ >= 0 && h->breakTorque_ < kUnbreakable);
    c.setJointFeedback(breakable ? &j.feedback : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Sync and step

void BulletWorld::FlushColliders() {
    while (!dirtyColliders_.empty()) {
        auto list = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (ColliderSlot* s : list) {
            s->inList = false;
            if (!s->dirty) continue;
            s->dirty = false;
            BodySlot* owner = NearestBody(s->collider);
            if (s->owner != owner) {
                if (s->owner) {
                    std::erase(s->owner->colliders, s);
                    MarkBodyDirty(*s->owner);
                }
                s->owner = owner;
                if (owner) owner->colliders.push_back(s);
            }
            DetachOwnObject(*s);
            BuildColliderShape(*s);
            s->versionSeen = s->collider->transform().version();
            s->parentSeen = s->collider->transform().parent();
            s->layerSeen = s->collider->gameObject()->layer();
            if (owner)
                MarkBodyDirty(*owner);
            else
                AttachOwnObject(*s);
        }
    }
}

void BulletWorld::FlushBodies() {
    while (!dirtyBodies_.empty()) {
        auto list = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (BodySlot* b : list) {
            b->inList = false;
            if (b->shapeDirty) RebuildBody(*b);
        }
    }
}

void BulletWorld::FlushJoints() {
    auto list = std::move(dirtyJoints_);
    dirtyJoints_.clear();
    for (JointSlot* j : list) {
        j->inList = false;
        if (!j->dirty || j->broken) continue;
        j->dirty = false;
        RemoveConstraint(*j);
        BuildConstraint(*j);
    }
}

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
                t.SetPosition(ToGlm(cur.getOrigin()) - r * b.com);
                t.SetRotation(r);
                b.versionSeen = t.version();
            } else {
                btTransform frame = b.FrameFor(pos, rot);
                if (b.kinematic()) {
                    // Moved by game code: the body travels there during the next step.
                    b.hasKinematicTarget = true;
                    b.kinematicTarget = frame;
                } else {
                    b.body->setWorldTransform(frame);
                    b.body->setInterpolationWorldTransform(frame);
                    b.body->activate(true);
                    b.frozenPosition = ToGlm(frame.getOrigin());
                    dynamics_->updateSingleAabb(b.body.get());
                }
            }
        }
        for (ColliderSlot* c : b.colliders) {
            Transform& ct = c->collider->transform();
            if (c->collider->gameObject()->layer() != c->layerSeen) MarkBodyDirty(b);
            if (ct.version() == c->versionSeen) continue;
            c->versionSeen = ct.version();
            if (ct.parent() != c->parentSeen || ct.lossyScale() != c->scaleSeen) {
                MarkColliderDirty(*c);
                continue;
            }
            if (&ct == &t) continue;
            glm::vec3 oldPos = c->posInOwner;
            glm::quat oldRot = c->rotInOwner;
            ComputeColliderPose(*c, b);
            if (glm::length(oldPos - c->posInOwner) > 1e-5f ||
                std::abs(glm::dot(oldRot, c->rotInOwner)) < 1 - 1e-6f)
                MarkBodyDirty(b);
        }
    }
    auto statics = ownObjects_;
    for (ColliderSlot* s : statics) {
        Transform& ct = s->collider->transform();
        int layer = s->collider->gameObject()->layer();
        if (layer != s->layerSeen) {
            s->layerSeen = layer;
            s->proxy.layer = layer;
            btBroadphaseProxy* h = s->object->getBroadphaseHandle();
            h->m_collisionFilterGroup =
                static_cast<int>(1u << static_cast<unsigned>(std::clamp(layer, 0, 31)));
            h->m_collisionFilterMask = static_cast<int>(matrix_.MaskOf(layer));
            dynamics_->refreshBroadphaseProxy(s->object.get());
        }
        if (ct.version() == s->versionSeen) continue;
        s->versionSeen = ct.version();
        if (ct.parent() != s->parentSeen || ct.lossyScale() != s->scaleSeen) {
            MarkColliderDirty(*s);
            continue;
        }
        WakeAround(s->object.get());
        PlaceOwnObject(*s);
        dynamics_->updateSingleAabb(s->object.get());
        WakeAround(s->object.get());
    }
}

void BulletWorld::Sync() {
    FlushColliders();
    FlushBodies();
    SyncPoses();
    FlushColliders();
    FlushBodies();
    FlushJoints();
    retiredShapes_.clear();
}

void BulletWorld::Step(float dt) {
    lastDt_ = dt;
    Sync();
    PreStep(dt);
    dynamics_->stepSimulation(dt, 0, dt);
    PostStep(dt);
    DispatchPairs();
    DispatchJointBreaks();
}

float BulletWorld::JointAngle(JointSlot& j) {
    return j.constraint ? j.constraint->getHingeAngle() : 0.0f;
}

void BulletWorld::BreakJoint(JointSlot& j, float force) {
    if (j.a) j.a->body->activate(true);
    if (j.b) j.b->body->activate(true);
    RemoveConstraint(j);
    j.broken = true;
    breaks_.push_back({j.joint, force});
}

void BulletWorld::PreStep(float dt) {
    // A negative break force frees the body for this step.
    for (auto& j : joints_)
        if (j->constraint && j->joint->breakForce_ < 0) BreakJoint(*j, 0.0f);

    for (auto& j : joints_) {
        HingeJoint* h = j->joint;
        if (!j->constraint || !h->useSpring_) continue;
        // Springs pull the hinge towards its target angle with a torque about the axis.
        btRigidBody& a = *j->a->body;
        btVector3 axis =
            a.getWorldTransform().getBasis() * j->constraint->getFrameOffsetA().getBasis().getColumn(2);
        btVector3 wb = j->b ? j->b->body->getAngularVelocity() : btVector3(0, 0, 0);
        float rate = (a.getAngularVelocity() - wb).dot(axis);
        float torque =
            h->spring_.spring * (glm::radians(h->spring_.targetPosition) - j->constraint->getHingeAngle()) -
            h->spring_.damper * rate;
        if (!std::isfinite(torque)) continue;
        a.applyTorque(axis * torque);
        a.activate(true);
        if (j->b) {
            j->b->body->applyTorque(-axis * torque);
            j->b->body->activate(true);
        }
    }

    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        b.touched = false;
        if (b.kinematic()) {
            if (b.hasKinematicTarget) {
                body.setWorldTransform(b.kinematicTarget);
                b.hasKinematicTarget = false;
                writeList_.push_back(&b);
            }
            btVector3 lin, ang;
            btTransformUtil::calculateVelocity(body.getInterpolationWorldTransform(),
                                               body.getWorldTransform(), dt, lin, ang);
            b.preVelocity = ToGlm(lin);
            b.preAngularVelocity = ToGlm(ang);
            continue;
        }
        if (body.isActive()) {
            Rigidbody* rb = b.rb;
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
    for (auto& j : joints_) {
        if (!j->constraint || !j->constraint->getJointFeedback()) continue;
        bool active = (j->a && j->a->body->isActive()) || (j->b && j->b->body->isActive());
        if (!active) continue;
        HingeJoint* h = j->joint;
        float force = j->feedback.m_appliedForceBodyA.length();
        float torque = j->feedback.m_appliedTorqueBodyA.length();
        if ((h->breakForce_ >= 0 && force > h->breakForce_) ||
            (h->breakTorque_ >= 0 && torque > h->breakTorque_))
            BreakJoint(*j, force);
    }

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
            if ((pos - expected).length2() <= 1e-10f * (1.0f + (v * dt).length2()))
                pos -= 0.5f * dt2 * b.preAcceleration;
        }
        RigidbodyConstraints k = b.rb->constraints();
        if (k != RigidbodyConstraints::None) {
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
        if (maxW >= 0 && w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
        writeList_.push_back(&b);
    }
    WriteBack();
}

void BulletWorld::WriteBack() {
    if (writeList_.empty()) return;
    // Parents first, so a child's pose is not shifted by its parent's afterwards.
    std::vector<std::pair<int, BodySlot*>> order;
    order.reserve(writeList_.size());
    for (BodySlot* b : writeList_) order.emplace_back(Depth(b->rb->transform()), b);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : order) {
        const btTransform& tr = b->body->getWorldTransform();
        glm::quat rot = ToGlm(tr.getRotation());
        Transform& t = b->rb->transform();
        t.SetPosition(ToGlm(tr.getOrigin()) - rot * b->com);
        t.SetRotation(rot);
    }
    for (auto& [depth, b] : order) {
        b->versionSeen = b->rb->transform().version();
        for (ColliderSlot* c : b->colliders) {
            c->versionSeen = c->collider->transform().version();
            if (c->object) c->object->setWorldTransform(b->body->getWorldTransform() * c->localInBody);
        }
    }
    writeList_.clear();
}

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
    btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(mn - pad, mx + pad, waker);
}

void BulletWorld::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    dynamics_->setGravity(ToBt(g));
    for (auto& b : bodies_) {
        ApplyBodySettings(*b);
        b->body->activate(true);
    }
}

void BulletWorld::RefreshFilters() {
    btCollisionObjectArray& objs = dynamics_->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) {
        btCollisionObject* o = objs[i];
        Proxy* p = ProxyOf(o);
        if (!p || !o->getBroadphaseHandle()) continue;
        o->getBroadphaseHandle()->m_collisionFilterMask = static_cast<int>(matrix_.MaskOf(p->layer));
        dynamics_->refreshBroadphaseProxy(o);
        o->activate(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Contacts and triggers

void BulletWorld::DropPairsOf(Collider* c) {
    for (size_t i = 0; i < pairCount_; ++i)
        if (pairs_[i].a == c || pairs_[i].b == c) {
            pairs_[i].dead = true;
            pairIndex_.erase(pairs_[i].key);
        }
    for (size_t i = 0; i < previousCount_; ++i)
        if (previous_[i].a == c || previous_[i].b == c) {
            previous_[i].dead = true;
            previousIndex_.erase(previous_[i].key);
        }
}

void BulletWorld::ForgetPairs() {
    pairCount_ = previousCount_ = 0;
    pairIndex_.clear();
    previousIndex_.clear();
    breaks_.clear();
}

void BulletWorld::CollectPairs() {
    std::swap(pairs_, previous_);
    std::swap(pairIndex_, previousIndex_);
    previousCount_ = pairCount_;
    pairCount_ = 0;
    pairIndex_.clear();

    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        if (np == 0) continue;
        Proxy* p0 = ProxyOf(m->getBody0());
        Proxy* p1 = ProxyOf(m->getBody1());
        if (!p0 || !p1) continue;
        bool trigger = p0->kind == ProxyKind::Trigger || p1->kind == ProxyKind::Trigger;
        for (int k = 0; k < np; ++k) {
            // Points count as soon as the solver acts on them: the manifold's points that are
            // still a hair apart, and the predictive points of fast bodies that stopped them
            // short of the surface. Waiting for them to touch would report a slowed body.
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > m->getContactBreakingThreshold() && !(pt.getAppliedImpulse() > 0))
                continue;
            Collider* c0 = p0->ColliderAt(pt.m_index0);
            Collider* c1 = p1->ColliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (!trigger) {
                if (p0->body) p0->body->touched = true;
                if (p1->body) p1->body->touched = true;
            }
            bool swapped = c0->GetInstanceID() > c1->GetInstanceID();
            Collider* a = swapped ? c1 : c0;
            Collider* b = swapped ? c0 : c1;
            PairKey key{a->GetInstanceID(), b->GetInstanceID()};
            auto [it, inserted] = pairIndex_.try_emplace(key, pairCount_);
            if (inserted) {
                if (pairCount_ == pairs_.size()) pairs_.emplace_back();
                Pair& p = pairs_[pairCount_++];
                p.key = key;
                p.a = a;
                p.b = b;
                BodySlot* ba = a->slot_ ? a->slot_->owner : nullptr;
                BodySlot* bb = b->slot_ ? b->slot_->owner : nullptr;
                p.velocityA = ba ? ba->preVelocity : glm::vec3(0.0f);
                p.velocityB = bb ? bb->preVelocity : glm::vec3(0.0f);
                p.trigger = trigger;
                p.dead = false;
                p.points.clear();
            }
            Pair& p = pairs_[it->second];
            if (trigger) continue;
            RawPoint rp;
            rp.onA = swapped ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
            rp.onB = swapped ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
            rp.normalTowardsA = swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            rp.distance = pt.getDistance();
            rp.impulse = pt.getAppliedImpulse();
            p.points.push_back(rp);
        }
    }
}

void BulletWorld::FillCollision(Collision& out, const Pair& p, bool sideA, bool withPoints) const {
    Collider* self = sideA ? p.a : p.b;
    Collider* other = sideA ? p.b : p.a;
    BodySlot* otherBody = other->slot_ ? other->slot_->owner : nullptr;
    out.collider = other;
    out.rigidbody = otherBody ? otherBody->rb : nullptr;
    out.gameObject = other->gameObject();
    out.contacts.clear();
    btVector3 impulse(0, 0, 0);
    for (const RawPoint& rp : p.points) {
        if (!withPoints) break;
        btVector3 n = sideA ? rp.normalTowardsA : -rp.normalTowardsA;
        ContactPoint cp;
        cp.point = ToGlm((rp.onA + rp.onB) * 0.5f);
        cp.normal = ToGlm(n);
        cp.separation = rp.distance;
        cp.thisCollider = self;
        cp.otherCollider = other;
        out.contacts.push_back(cp);
        impulse += n * rp.impulse;
    }
    out.impulse = ToGlm(impulse);
    out.relativeVelocity = sideA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
}

namespace {

// The components that hear about a collider's contacts: those on its object and, when the body
// sits on a parent, those on the body's object.
void Targets(Collider* c, BodySlot* body, std::vector<Component*>& out) {
    out.clear();
    SceneObject* o = c->gameObject();
    for (auto& comp : o->components()) out.push_back(comp.get());
    if (body && body->rb->gameObject() != o)
        for (auto& comp : body->rb->gameObject()->components()) out.push_back(comp.get());
}

}  // namespace

void BulletWorld::DispatchPairs() {
    Collision& col = scratchCollision_;
    // A side hears about a pair while its collider is in the world; both colliders of a pair made
    // this step live until the frame ends. Pairs of removed colliders are marked dead: they send
    // no exit later, when the collider may be gone.
    auto alive = [](const Pair& p) { return !p.dead && p.a->slot_ && p.b->slot_; };
    auto send = [&](const Pair& p, bool sideA, int phase) {
        Collider* self = sideA ? p.a : p.b;
        Collider* other = sideA ? p.b : p.a;
        BodySlot* body = self->slot_ ? self->slot_->owner : nullptr;  // as it is now: hooks may change it
        std::vector<Component*>& targets = sideA ? scratchTargetsA_ : scratchTargetsB_;
        Targets(self, body, targets);
        if (!p.trigger) FillCollision(col, p, sideA, phase != 2);
        for (Component* t : targets) {
            if (!self->slot_ || !t->isActiveAndEnabled()) continue;
            if (p.trigger) {
                if (phase == 0) t->OnTriggerEnter(other);
                if (phase == 1) t->OnTriggerStay(other);
                if (phase == 2) t->OnTriggerExit(other);
            } else {
                if (phase == 0) t->OnContactEnter(col);
                if (phase == 1) t->OnContactStay(col);
                if (phase == 2) t->OnContactExit(col);
            }
        }
    };
    // Hooks may add or remove colliders; entries of removed ones are marked dead, never erased,
    // and nothing is appended while the hooks run.
    for (size_t i = 0; i < pairCount_; ++i) {
        const Pair& p = pairs_[i];
        int phase = previousIndex_.contains(p.key) ? 1 : 0;
        send(p, true, phase);
        send(p, false, phase);  // also when the first side's hooks just removed its collider
    }
    for (size_t i = 0; i < previousCount_; ++i) {
        const Pair& p = previous_[i];
        if (!alive(p) || pairIndex_.contains(p.key)) continue;
        send(p, true, 2);
        send(p, false, 2);
    }
}

void BulletWorld::DispatchJointBreaks() {
    auto breaks = std::move(breaks_);
    breaks_.clear();
    for (auto& br : breaks) {
        HingeJoint* h = br.joint;
        if (!h || !h->slot_) continue;
        std::vector<Component*> targets;
        for (auto& comp : h->gameObject()->components()) targets.push_back(comp.get());
        for (Component* t : targets)
            if (t->isActiveAndEnabled()) t->OnJointBreak(br.force);
        Destroy(h);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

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

void Fill(RaycastHit& h, Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.point = ToGlm(point);
    h.normal = ToGlm(normal.length2() > 0 ? normal.normalized() : normal);
    h.distance = distance;
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace

std::vector<Collider*> BulletWorld::Overlap(const btConvexShape& shape, const btTransform& pose,
                                            const QueryFilter& filter) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose);
    struct Callback : btCollisionWorld::ContactResultCallback {
        Callback(btCollisionObject* p, const QueryFilter& f, std::vector<Collider*>& o)
            : probe(p), filter(f), out(o) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyMayMatch(proxy, filter); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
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

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const QueryFilter& f, bool all, const btVector3& from, const btVector3& to, float length)
        : filter(f), all(all), from(from), to(to), length(length) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyMayMatch(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Proxy* p = ProxyOf(r.m_collisionObject);
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = p ? p->ColliderAt(index) : nullptr;
        if (!filter.Accepts(p, c)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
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
        Fill(h, c, r.m_hitPointLocal, normal, r.m_hitFraction * length);
        if (all) {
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
    return std::move(cb.hits);
}

bool BulletWorld::Sweep(const btConvexShape& shape, const btTransform& pose, const glm::vec3& dir,
                        float maxDistance, const QueryFilter& filter, RaycastHit* hit) {
    if (!(maxDistance > 0)) return false;
    btTransform to = pose;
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
    cb.startedIn = Overlap(shape, pose, filter);
    dynamics_->convexSweepTest(&shape, pose, to, cb);
    SortByDistance(cb.hits);
    return std::move(cb.hits);
}

}  // namespace platform::physics_detail
