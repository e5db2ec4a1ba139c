#pragma once
// The Box2D side of the 2D physics world. Private to src/platform/physics2d: nothing outside this
// folder includes it, so no other code sees a Box2D header.
//
// Every component has a slot. A collider becomes fixtures of its body (in the body's space), or
// of a static body of its own when no Rigidbody2D holds it. Registrations mark slots dirty and
// Sync() builds what changed before each step and each query.
//
// The world's work is split by concept: registration (Box2DRegistry.cpp), fixtures and mass
// (Box2DBodies.cpp, Box2DShapes.cpp), joints (Box2DJoints.cpp), sync and step (Box2DStep.cpp),
// contacts (Box2DContacts.cpp) and queries (Box2DQueries.cpp).
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/world/ContactTracker.h"
#include "platform/physics/world/DirtyList.h"
#include "platform/physics/world/JointBreaks.h"
#include "platform/physics/world/SlotStore.h"
#include "platform/physics/world/WorldObjects.h"
#include "platform/physics2d/PhysicsTypes2D.h"

namespace platform {
class Rigidbody2D;
class Collider2D;
class Joint2D;
class Component;
class SceneObject;
class Transform;
}  // namespace platform

namespace platform::physics2d_detail {

using physics_detail::ContactPhase;
using physics_detail::ContactTracker;
using physics_detail::DirtyList;
using physics_detail::JointBreaks;
using physics_detail::SlotStore;

inline b2Vec2 ToB2(const glm::vec2& v) {
    return b2Vec2(v.x, v.y);
}
inline glm::vec2 ToGlm(const b2Vec2& v) {
    return glm::vec2(v.x, v.y);
}
// The turn about z of a rotation, in radians.
float AngleOf(const glm::quat& q);

class Box2DWorld;
struct Collider2DSlot;
struct Joint2DSlot;

struct Body2DSlot {
    Box2DWorld* world = nullptr;
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2DSlot*> colliders;
    std::vector<Joint2DSlot*> joints;
    unsigned long versionSeen = 0;
    bool dirty = true;
    bool inList = false;
    glm::vec2 preVelocity{0.0f};
    glm::vec2 frozen{0.0f};  // position kept on frozen axes
    bool hasTargetPos = false, hasTargetAngle = false, moving = false;
    glm::vec2 targetPos{0.0f};
    float targetAngle = 0.0f;
};

struct Collider2DSlot {
    Box2DWorld* world = nullptr;
    Collider2D* collider = nullptr;
    Body2DSlot* owner = nullptr;
    b2Body* ownBody = nullptr;  // static body of a collider no Rigidbody2D holds
    std::vector<b2Fixture*> fixtures;
    glm::vec2 posInOwner{0.0f};
    float angleInOwner = 0.0f;
    unsigned long versionSeen = 0;
    Transform* parentSeen = nullptr;
    glm::vec3 scaleSeen{1.0f};
    int layer = 0;
    bool dirty = true;
    bool inList = false;
};

struct Joint2DSlot {
    Box2DWorld* world = nullptr;
    Joint2D* joint = nullptr;
    b2Joint* handle = nullptr;
    Body2DSlot* a = nullptr;  // the joint's own body
    Body2DSlot* b = nullptr;  // the connected body; null for the world
    bool dirty = true;
    bool inList = false;
    bool broken = false;
    bool reportedMissingBody = false;
};

struct QueryFilter2D {
    int layerMask = kAllLayers;
    bool hitTriggers = true;
    bool Accepts(Collider2D* c) const;
};

class Box2DWorld {
  public:
    Box2DWorld(const PhysicsSettings& settings, const LayerCollisionMatrix& matrix);
    ~Box2DWorld();
    Box2DWorld(const Box2DWorld&) = delete;
    Box2DWorld& operator=(const Box2DWorld&) = delete;

    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb, bool quiet = false);
    void BodySettingsChanged(Body2DSlot& b);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c, bool quiet = false);
    void ColliderChanged(Collider2DSlot& s);
    void AddJoint(Joint2D* j);
    void RemoveJoint(Joint2D* j);
    void JointChanged(Joint2DSlot& j);

    void SetGravity(const glm::vec2& g);
    glm::vec2 gravity() const { return ToGlm(world_->GetGravity()); }
    void RefreshFilters();
    void Sync();
    void Step(float dt);
    void ForgetPairs();
    float lastStep() const { return lastDt_; }

    std::vector<Collider2D*> Overlap(const b2Shape& shape, const b2Transform& xf, const QueryFilter2D& f);
    std::vector<RaycastHit2D> Raycast(const glm::vec2& origin, const glm::vec2& dir, float distance,
                                      const QueryFilter2D& f, bool all);
    std::vector<RaycastHit2D> Cast(const b2Shape& shape, const b2Transform& start, const glm::vec2& dir,
                                   float distance, const QueryFilter2D& f, bool all);

  private:
    // What a touching pair keeps of its step.
    struct ContactData {
        glm::vec2 velocityA{0.0f};  // the bodies' velocities before the step
        glm::vec2 velocityB{0.0f};
        glm::vec2 normalAB{0.0f};  // from a towards b
        int count = 0;
        glm::vec2 points[b2_maxManifoldPoints];
        float separations[b2_maxManifoldPoints];
    };
    using Contacts = ContactTracker<Collider2D, ContactData>;
    class Filter : public b2ContactFilter {
      public:
        explicit Filter(const LayerCollisionMatrix& m) : matrix(m) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
        const LayerCollisionMatrix& matrix;
    };

    // Sync and step (Box2DStep.cpp).
    void BuildDirty();
    void SyncPoses();
    void PreStep(float dt);
    void PostStep(float dt);
    void WriteBack();
    // Contacts (Box2DContacts.cpp).
    void CollectPairs();
    void DispatchPairs();

    void BuildFixtures(Collider2DSlot& s);
    void DestroyFixtures(Collider2DSlot& s, bool wake);
    void ComputeColliderPose(Collider2DSlot& s, const Body2DSlot& owner) const;
    void ApplyBodySettings(Body2DSlot& b);
    void ApplyMass(Body2DSlot& b);
    void BuildJoint(Joint2DSlot& j);
    void RebuildJoint(Joint2DSlot& j);
    void DestroyJoint(Joint2DSlot& j);
    void BreakJoint(Joint2DSlot& j, float force);
    void MarkJointDirty(Joint2DSlot& j);
    void MarkJointsOf(Rigidbody2D* rb);
    Body2DSlot* NearestBody(Collider2D* c) const;
    static void WakeTouching(b2Body* body);
    void WakeIn(const b2AABB& box);
    void FillCollision(Collision2D& out, const Contacts::Pair& p, bool sideA, bool withPoints) const;

    PhysicsSettings settings_;
    const LayerCollisionMatrix& matrix_;
    Filter filter_;
    float lastDt_ = 0.02f;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;

    SlotStore<Body2DSlot> bodies_;
    SlotStore<Collider2DSlot> colliders_;
    SlotStore<Joint2DSlot> joints_;
    DirtyList<Collider2DSlot> dirtyColliders_;
    DirtyList<Body2DSlot> dirtyBodies_;
    DirtyList<Joint2DSlot> dirtyJoints_;

    Contacts contacts_;
    JointBreaks<Joint2D> breaks_;
    std::vector<Body2DSlot*> writeList_;
    Collision2D scratch_;
};

}  // namespace platform::physics2d_detail
