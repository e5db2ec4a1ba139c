/*
 * Owns one engine's physics settings, layer matrix and Box2D backend, and forwards calls to that
 * backend. The engine drives it through its module hooks, and other code reaches it through Get or
 * Find.
 */
#include "platform/physics2d/PhysicsWorld2D.h"

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/physics2d/detail/Box2DWorld.h"

namespace platform {

PhysicsWorld2D::PhysicsWorld2D() : PhysicsWorld2D(PhysicsSettings::LoadOrDefault()) {}

PhysicsWorld2D::PhysicsWorld2D(std::shared_ptr<const PhysicsSettings> settings)
    : settings_(std::move(settings)) {
    try {
        settings_->BuildMatrix(matrix_);
    } catch (const LoadError& e) {
        // A bad matrix is logged and the world is still built, with whatever BuildMatrix left in
        // matrix_.
        Resources::LogLoadError(e);
    }
    queriesHitTriggers_ = settings_->queriesHitTriggers;
    world_ = std::make_unique<physics2d_detail::Box2DWorld>(*settings_, matrix_);
}

// Defined here because unique_ptr needs the complete Box2DWorld type to delete it.
PhysicsWorld2D::~PhysicsWorld2D() = default;

PhysicsWorld2D& PhysicsWorld2D::Get() {
    return *Engine::Current().GetOrAddModule<PhysicsWorld2D>();
}

// Unlike Get, this never creates the module, and it returns null without a current engine.
PhysicsWorld2D* PhysicsWorld2D::Find() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetModule<PhysicsWorld2D>() : nullptr;
}

void PhysicsWorld2D::OnPhysicsStep(float dt) {
    Step(dt);
}
void PhysicsWorld2D::OnSceneUnload() {
    world_->ForgetPairs();
}
glm::vec2 PhysicsWorld2D::gravity() const {
    return world_->gravity();
}
void PhysicsWorld2D::SetGravity(const glm::vec2& g) {
    world_->SetGravity(g);
}
void PhysicsWorld2D::RefreshLayerCollisions() {
    world_->RefreshFilters();
}
void PhysicsWorld2D::Sync() {
    world_->Sync();
}

void PhysicsWorld2D::Step(float dt) {
    world_->Step(dt);
    ++stepCount_;
}

}  // namespace platform
