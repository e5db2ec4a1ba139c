/*
 * Owns the Bullet backend and forwards steps, syncs, gravity and filter changes to it, while
 * keeping the settings, layer matrix, trigger flag and step count itself.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/physics/detail/BulletWorld.h"

namespace platform {

PhysicsWorld::PhysicsWorld() : PhysicsWorld(PhysicsSettings::LoadOrDefault()) {}

PhysicsWorld::PhysicsWorld(std::shared_ptr<const PhysicsSettings> settings) : settings_(std::move(settings)) {
    try {
        settings_->BuildMatrix(matrix_);
    } catch (const LoadError& e) {
        // The world still starts after an unknown layer name; pairs listed before the bad one stay
        // ignored.
        Resources::LogLoadError(e);
    }
    queriesHitTriggers_ = settings_->queriesHitTriggers;
    world_ = std::make_unique<physics_detail::BulletWorld>(*this, *settings_, matrix_);
}

// Defined here because unique_ptr needs the complete BulletWorld type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return *Engine::Current().GetOrAddModule<PhysicsWorld>();
}

// Unlike Get, creates nothing and tolerates having no current engine.
PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetModule<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::OnPhysicsStep(float dt) {
    Step(dt);
}

void PhysicsWorld::OnSceneUnload() {
    world_->ForgetPairs();
}

glm::vec3 PhysicsWorld::gravity() const {
    return world_->gravity();
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    world_->SetGravity(g);
}

void PhysicsWorld::RefreshLayerCollisions() {
    world_->RefreshFilters();
}

void PhysicsWorld::Sync() {
    world_->Sync();
}

void PhysicsWorld::Step(float dt) {
    world_->Step(dt);
    ++stepCount_;
}

}  // namespace platform
