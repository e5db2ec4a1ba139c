#pragma once
// The 3D physics world of an engine (module "physics"), created on first use. Each fixed step it
// takes the poses that game code gave moved objects, steps the simulation once, writes the bodies'
// poses back to their objects and sends the contact and trigger hooks (enter, stay, exit; once
// per pair of colliders) to the components of both objects, then OnJointBreak for broken joints.
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PhysicsSettings.h"

namespace platform {

class Rigidbody;
class Collider;
class HingeJoint;
namespace physics_detail {
class BulletWorld;
}

class PhysicsWorld : public EngineModule {
  public:
    // Settings from assets/settings/physics.json (defaults when it is missing or bad).
    PhysicsWorld();
    explicit PhysicsWorld(std::shared_ptr<const PhysicsSettings> settings);
    ~PhysicsWorld() override;

    // The world of the current engine, made on first use.
    static PhysicsWorld& Get();
    // The world of the current engine if it has one.
    static PhysicsWorld* Find();

    const char* ModuleName() const override { return "physics"; }
    void OnPhysicsStep(float dt) override;
    void OnSceneUnload() override;

    const PhysicsSettings& settings() const { return *settings_; }
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);
    LayerCollisionMatrix& layerCollisionMatrix() { return matrix_; }
    const LayerCollisionMatrix& layerCollisionMatrix() const { return matrix_; }
    // Applies a changed matrix to the pairs that already exist.
    void RefreshLayerCollisions();

    // Brings the world up to date with the scene (new and changed colliders, moved objects)
    // without stepping. Queries call it first.
    void Sync();
    // One step of dt seconds (the engine calls this through OnPhysicsStep).
    void Step(float dt);
    long stepCount() const { return stepCount_; }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    physics_detail::BulletWorld& backend() { return *world_; }

  private:
    std::shared_ptr<const PhysicsSettings> settings_;
    LayerCollisionMatrix matrix_;
    std::unique_ptr<physics_detail::BulletWorld> world_;
    long stepCount_ = 0;
    bool queriesHitTriggers_ = true;
};

}  // namespace platform
