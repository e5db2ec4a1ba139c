#pragma once
// The Bullet side of the 3D physics world. Private to src/platform/physics: nothing outside this
// folder includes it, so no other code sees a Bullet header.
//
// Every component has a slot here. Colliders that belong to a body become children of the body's
// shape (a compound when there are several or when one sits off the body's centre); static
// colliders and trigger colliders get collision objects of their own (a trigger on a body follows
// the body). Registrations only mark slots dirty; Sync() builds what changed before each step and
// before each query, so a component may be set up in any order within a frame.
//
// The world's work is split by concept: registration (BulletRegistry.cpp), shapes and mass
// (BulletShapes.cpp, BulletBodies.cpp), joints (BulletJoints.cpp), sync and step (BulletStep.cpp),
// contacts (BulletContacts.cpp) and queries (BulletQueries.cpp).
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/world/ContactTracker.h"
#include "platform/physics/world/DirtyList.h"
#include "platform/physics/world/JointBreaks.h"
#include "platform/physics/world/SlotStore.h"
#include "platform/physics/world/WorldObjects.h"

namespace platform {
class Rigidbody;
class HingeJoint;
class SceneObject;
class Transform;
class PhysicsWorld;
}  // namespace platform

namespace platform::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

struct BodySlot;
struct ColliderSlot;
struct JointSlot;
class BulletWorld;

enum class ProxyKind { Body, Static, Trigger };

// The user pointer of every collision object this world owns.
struct Proxy {
    ProxyKind kind = ProxyKind::Static;
    BodySlot* body = nullptr;          // the body (Body) or the body a trigger follows
    ColliderSlot* collider = nullptr;  // the collider of a Static or Trigger object
    int layer = 0;
    float friction = 0.6f;
    float restitution = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The collider behind a child index as Bullet reports it (-1 for a shape that is no compound).
    Collider* ColliderAt(int childIndex) const;
    bool dynamic() const;
};

inline Proxy* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr;
}
inline bool Finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

struct ColliderSlot {
    BulletWorld* world = nullptr;
    Collider* collider = nullptr;
    BodySlot* owner = nullptr;  // the body it belongs to; null when static
    ColliderShape desc;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btVector3> hullPoints;
    float volume = 0;
    float minExtent = 0;  // smallest half size, for continuous collision
    btVector3 localInertiaPerMass{0, 0, 0};
    // Own collision object: static colliders and triggers.
    std::unique_ptr<btCollisionObject> object;
    Proxy proxy;
    // Pose relative to the owner's object (position, rotation; no scale) and to the owner's body frame.
    glm::vec3 posInOwner{0.0f};
    glm::quat rotInOwner{1, 0, 0, 0};
    btTransform localInBody = btTransform::getIdentity();
    glm::vec3 scaleSeen{1.0f};
    unsigned long versionSeen = 0;
    Transform* parentSeen = nullptr;
    int layerSeen = 0;
    bool dirty = true;
    bool inList = false;  // queued in the dirty list
};

struct BodySlot {
    BulletWorld* world = nullptr;
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    Proxy proxy;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderSlot*> colliders;   // every collider that belongs to it, solid or trigger
    std::vector<Collider*> childColliders;  // by child index of the body's shape
    glm::vec3 com{0.0f};                    // centre of mass in the object's axes (scaled space)
    btVector3 localInertia{0, 0, 0};        // per unit mass
    unsigned long versionSeen = 0;
    bool inWorld = false;
    bool dirty = true;
    bool inList = false;
    bool kinematicInWorld = false;
    // Step bookkeeping.
    glm::vec3 preVelocity{0.0f};
    glm::vec3 preAngularVelocity{0.0f};
    btVector3 prePosition{0, 0, 0};
    btVector3 preAcceleration{0, 0, 0};
    bool touched = false;
    bool hasKinematicTarget = false;
    btTransform kinematicTarget = btTransform::getIdentity();
    glm::vec3 frozenPosition{0.0f};
    std::vector<JointSlot*> joints;  // joints that hold this body (as either end)

    bool kinematic() const;
    // Pose of the body's frame for an object pose.
    btTransform FrameFor(const glm::vec3& objPos, const glm::quat& objRot) const {
        return ToBt(objPos + objRot * com, objRot);
    }
};

struct JointSlot {
    BulletWorld* world = nullptr;
    HingeJoint* joint = nullptr;
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;  // null: the world
    std::unique_ptr<btHingeConstraint> constraint;
    btJointFeedback feedback;
    bool dirty = true;
    bool inList = false;
    bool broken = false;
    bool reportedMissingBody = false;
};

// The dynamics world, able to drop the predictive contacts of fast bodies once a step is read:
// Bullet keeps them until the next step, and they would outlive objects removed in between.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void ReleasePredictiveContacts() { releasePredictiveContacts(); }
};

// Query filter: layers and whether triggers count.
struct QueryFilter {
    int layerMask = kAllLayers;
    bool hitTriggers = true;
    bool Accepts(const Proxy* p, Collider* c) const;
};

class BulletWorld {
  public:
    BulletWorld(PhysicsWorld& owner, const PhysicsSettings& settings, const LayerCollisionMatrix& matrix);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Registration, called by the components.
    // `quiet` is for teardown: the scene graph may be half gone, so nothing is re-resolved.
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb, bool quiet = false);
    // Mass, gravity, kinematic flag, constraints; `rebuild` when the shape's setup follows (kinematic
    // flag, centre of mass).
    void BodySettingsChanged(BodySlot& slot, bool rebuild = false);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c, bool quiet = false);
    void ColliderChanged(ColliderSlot& slot);
    void AddJoint(HingeJoint* j);
    void RemoveJoint(HingeJoint* j);
    void JointChanged(JointSlot& slot, bool remake);

    void SetGravity(const glm::vec3& g);
    glm::vec3 gravity() const { return gravity_; }
    void RefreshFilters();

    void Sync();
    void Step(float dt);
    void ForgetPairs();

    // Queries (the world is synced first by the caller).
    std::vector<Collider*> Overlap(const btConvexShape& shape, const btTransform& pose,
                                   const QueryFilter& filter);
    bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const QueryFilter& filter,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                       const QueryFilter& filter);
    bool Sweep(const btConvexShape& shape, const btTransform& pose, const glm::vec3& dir, float maxDistance,
               const QueryFilter& filter, RaycastHit* hit);
    std::vector<RaycastHit> SweepAll(const btConvexShape& shape, const btTransform& pose,
                                     const glm::vec3& dir, float maxDistance, const QueryFilter& filter);

    // Wakes every body that touches `obj` or lies in its bounds.
    void WakeAround(btCollisionObject* obj);
    static float JointAngle(JointSlot& slot);

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    const PhysicsSettings& settings() const { return settings_; }
    const LayerCollisionMatrix& matrix() const { return matrix_; }
    float fixedStep() const { return lastDt_; }

  private:
    struct RawPoint {
        btVector3 onA, onB, normalTowardsA;
        float distance;
        float impulse;
    };
    // What a touching pair keeps of its step.
    struct ContactData {
        glm::vec3 velocityA{0.0f};  // the bodies' velocities before the step
        glm::vec3 velocityB{0.0f};
        std::vector<RawPoint> points;
    };
    using Contacts = ContactTracker<Collider, ContactData>;

    void BuildDirty();
    void SyncPoses();
    void PreStep(float dt);
    void PostStep(float dt);
    void CollectPairs();
    void DispatchPairs();
    void FillCollision(Collision& out, const Contacts::Pair& p, bool sideA, bool withPoints) const;
    void WriteBack();

    void BuildColliderShape(ColliderSlot& s);
    void DetachOwnObject(ColliderSlot& s);
    void AttachOwnObject(ColliderSlot& s);
    void PlaceOwnObject(ColliderSlot& s);
    void RebuildBody(BodySlot& b);
    void ApplyBodySettings(BodySlot& b);
    void AddBodyToWorld(BodySlot& b);
    void RemoveBodyFromWorld(BodySlot& b);
    void RemoveConstraint(JointSlot& j);
    void BuildConstraint(JointSlot& j);
    void ApplyJointSettings(JointSlot& j);
    void ApplySprings();
    void BreakOverloadedJoints();
    void MarkJointDirty(JointSlot& j);
    void MarkSubtreeColliders(SceneObject* root);
    void MarkJointsOf(Rigidbody* rb);
    BodySlot* NearestBody(Collider* c) const;
    void AddFilteredObject(btCollisionObject* obj, const Proxy& p);
    void ComputeColliderPose(ColliderSlot& s, const BodySlot& owner) const;
    void BreakJoint(JointSlot& j, float force);

    PhysicsWorld& owner_;
    PhysicsSettings settings_;
    const LayerCollisionMatrix& matrix_;
    glm::vec3 gravity_;
    float lastDt_ = 0.02f;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> dynamics_;
    std::unique_ptr<btSphereShape> placeholderShape_;
    std::unique_ptr<btRigidBody> fixedBody_;

    // Slots in the order they were made; lists keep the build order deterministic.
    SlotStore<BodySlot> bodies_;
    SlotStore<ColliderSlot> colliders_;
    SlotStore<JointSlot> joints_;
    DirtyList<ColliderSlot> dirtyColliders_;
    DirtyList<BodySlot> dirtyBodies_;
    DirtyList<JointSlot> dirtyJoints_;
    std::vector<ColliderSlot*> ownObjects_;  // static and trigger colliders with objects in the world

    Contacts contacts_;
    JointBreaks<HingeJoint> breaks_;
    std::vector<BodySlot*> writeList_;
    Collision scratchCollision_;
    // Shapes replaced during a sync; bodies may point at them until the sync has rebuilt them.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
};

}  // namespace platform::physics_detail
