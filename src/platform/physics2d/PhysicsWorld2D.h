#pragma once
// The 2D physics world of an engine (module "physics2d"), made on first use. Each fixed step it
// takes the poses game code gave moved objects, steps Box2D once, writes poses back and sends
// OnContactEnter2D/OnContactExit2D and OnTriggerEnter2D/OnTriggerExit2D (once per pair of
// colliders) to the components of both objects, then OnJointBreak for broken joints.
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PhysicsSettings.h"

namespace platform {

namespace physics2d_detail {
class Box2DWorld;
}

class PhysicsWorld2D : public EngineModule {
  public:
    PhysicsWorld2D();
    explicit PhysicsWorld2D(std::shared_ptr<const PhysicsSettings> settings);
    ~PhysicsWorld2D() override;

    static PhysicsWorld2D& Get();
    static PhysicsWorld2D* Find();

    const char* ModuleName() const override { return "physics2d"; }
    void OnPhysicsStep(float dt) override;
    void OnSceneUnload() override;

    const PhysicsSettings& settings() const { return *settings_; }
    glm::vec2 gravity() const;
    void SetGravity(const glm::vec2& g);
    LayerCollisionMatrix& layerCollisionMatrix() { return matrix_; }
    void RefreshLayerCollisions();
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    void Sync();
    void Step(float dt);
    long stepCount() const { return stepCount_; }
    physics2d_detail::Box2DWorld& backend() { return *world_; }

  private:
    std::shared_ptr<const PhysicsSettings> settings_;
    LayerCollisionMatrix matrix_;
    std::unique_ptr<physics2d_detail::Box2DWorld> world_;
    long stepCount_ = 0;
    bool queriesHitTriggers_ = true;
};

}  // namespace platform
