/*
 * Sets up a Bullet dynamics world, decides which objects may touch and how their surfaces combine,
 * and runs the sequence of a step. The proxy behind a collision object's user pointer carries
 * layer, body and material to the callbacks Bullet makes while it works. A step first syncs
 * changed components, then simulates, and dispatches pairs and joint breaks last. Teardown takes
 * objects out of the Bullet world before the slots owning them are freed.
 */
#include "platform/physics/detail/BulletWorld.h"

#include <mutex>

#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/IslandSolver.h"

namespace platform::physics_detail {

namespace {

// Surfaces combine by the materials' modes instead of Bullet's product.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    Proxy* pa = ProxyOf(a);
    Proxy* pb = ProxyOf(b);
    // An object without a proxy has no modes to combine, so the pair falls back to the plain
    // product.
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
    // The two callbacks are globals shared by every world in the process; call_once keeps worlds
    // built on different threads from racing to write them.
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
    // Drops a trigger against the body it follows. Two static colliders both have a null body, so
    // they pass here and are turned down below.
    if (a.body && a.body == b.body) return false;
    bool trigger = a.kind == ProxyKind::Trigger || b.kind == ProxyKind::Trigger;
    // Kinematic against kinematic or static yields no contact pair, while a trigger needs just a
    // body on either side, kinematic included.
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

}  // namespace

Collider* Proxy::ColliderAt(int childIndex) const {
    if (kind != ProxyKind::Body) return collider ? collider->collider : nullptr;
    const auto& list = body->childColliders;
    if (list.empty()) return nullptr;
    // Bullet reports -1 for a shape that is no compound, so an index out of range means the first
    // collider.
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
    // The range test must come before the shift, which is undefined for 32 or more. With mask 8,
    // layer 3 gives 8 >> 3 = 1 and passes; layer 2 gives 2, whose low bit is 0.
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
    // Bullet keeps these as raw pointers; the members are declared ahead of dynamics_, so they are
    // destroyed after it.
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
    // Constraints go first because they refer to the bodies. The slot stores are declared after
    // dynamics_ and so are destroyed before it, which is why everything must leave the world here.
    // Nulling slot_ keeps surviving components from reaching a freed slot.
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

void BulletWorld::Sync() {
    BuildDirty();
    SyncPoses();  // may find colliders moved or scaled
    // Second pass for what SyncPoses marked. Joints wait until after it, so that constraints are
    // made against rebuilt bodies.
    BuildDirty();
    dirtyJoints_.Drain([this](JointSlot& j) {
        if (j.broken) return;
        RemoveConstraint(j);
        BuildConstraint(j);
    });
    // Only now has every body let go of the shapes replaced during this sync.
    retiredShapes_.clear();
}

void BulletWorld::Step(float dt) {
    lastDt_ = dt;
    Sync();
    PreStep(dt);
    // Zero substeps makes Bullet advance by exactly dt in one go, with no leftover time carried to
    // the next call.
    dynamics_->stepSimulation(dt, 0, dt);
    PostStep(dt);
    DispatchPairs();
    // The test looks at slot_ at dispatch time, since a joint may have lost its slot after its
    // break was recorded.
    breaks_.Dispatch([](HingeJoint* h) { return h->slot_ != nullptr; });
}

void BulletWorld::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    dynamics_->setGravity(ToBt(g));
    for (auto& b : bodies_) {
        // Bullet passes new gravity only to active bodies, so each body is handled here and woken;
        // a sleeper would otherwise stay at rest.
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
        // Bullet recreates the proxy from the old one's group and mask, so the mask has to be set
        // first. The old pairs go with it and the filter is asked afresh.
        dynamics_->refreshBroadphaseProxy(o);
        o->activate(true);
    }
}

}  // namespace platform::physics_detail
