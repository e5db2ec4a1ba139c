/*
 * Decides when a 3D pin counts as knocked and reports it once. Contacts go from OnContactEnter to
 * OnContact, which picks OnCollide for a hit or OnLyingDown for a topple; Knock and OnFrameOut are
 * further ways in. Each path sets isCollided before it calls OnKnock, which reports one knock to
 * the current stage. GoldPin and CrownPin earn their coins there first.
 */
#include "game/stage/Target3d.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "framework/camera/CameraProvider.h"
#include "framework/placement/ObjectPutter.h"
#include "framework/vibration/VornikVibration.h"
#include "game/sound/ThisSoundManager.h"
#include "game/stage/GameServices.h"
#include "game/stage/Stage.h"
#include "game/stage/TargetModel.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(Target3d)
PLATFORM_COMPONENT(BasePin)
PLATFORM_COMPONENT(GoldPin)
PLATFORM_COMPONENT(CrownPin)

namespace {
// The pin's spin axis: the push direction turned -90° about the world up axis ((1,0,0) -> (0,0,1)).
glm::vec3 SpinAxis(const glm::vec3& d) {
    // A straight-up direction lies on the turning axis and comes back unchanged, so the pin then
    // spins about the vertical.
    return glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) * d;
}

glm::vec3 SafeNormalize(const glm::vec3& v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec3(0, 1, 0);
}

bool Tagged(platform::SceneObject* obj, const char* tag) {
    return obj && obj->CompareTag(tag);
}
}  // namespace

void Target3d::Fields(platform::FieldVisitor& v) {
    v("isOverKnock", isOverKnock);
}

void Target3d::OnCreate() {
    model = gameObject()->GetComponentInChildren<TargetModel>(true);
}

void Target3d::OnContactEnter(const platform::Collision& collision) {
    // The body counts by its tag; a tagged collider on an untagged body counts as well.
    platform::SceneObject* other =
        collision.rigidbody ? collision.rigidbody->gameObject() : collision.gameObject;
    if (!Tagged(other, "StageObject") && !Tagged(other, "Target") &&
        (Tagged(collision.gameObject, "StageObject") || Tagged(collision.gameObject, "Target")))
        other = collision.gameObject;
    OnContact(other, glm::length(collision.relativeVelocity));
}

void Target3d::OnContact(platform::SceneObject* other, float relativeSpeed) {
    if (!other) return;
    if (Tagged(other, "StageObject")) {
        if (isCollided) return;
        // A slow body resting on or sliding over the pin does not knock it.
        if (relativeSpeed < kBallKnockSpeed && transform().position().y <= other->transform().position().y)
            return;
        OnCollide(other, relativeSpeed);
    } else if (Tagged(other, "Target")) {
        if (isCollided || relativeSpeed < kPinKnockSpeed) return;
        // Power 0 gives the weakest push: a speed of 8, or 20 with isOverKnock.
        OnCollide(other, 0.0f);
    } else if (glm::dot(transform().up(), glm::vec3(0, 1, 0)) < 0.0f) {
        // The pin's up axis points below the horizon, a tilt of more than 90°, and it touched
        // something with neither tag. A pin lying exactly level does not count yet.
        OnLyingDown();
    }
}

// isCollided is not tested here: callers must do so, or one pin would count twice. Without an
// opponent the pin is pushed as if hit from straight below.
void Target3d::OnCollide(platform::SceneObject* opp, float power) {
    isCollided = true;
    glm::vec3 d =
        SafeNormalize(transform().position() - (opp ? opp->transform().position() : transform().position()));
    // A power of 17.5 gives t = 0.5: a push of 21.5 with spin 1000, or 45 with spin 1150 when
    // isOverKnock is set. Powers over 35 add nothing.
    float t = std::clamp(power / 35.0f, 0.0f, 1.0f);
    glm::vec3 push;
    float spin;
    if (isOverKnock) {
        push = SafeNormalize(d + glm::vec3(0, 5, 0)) * glm::mix(20.0f, 70.0f, t);
        spin = glm::mix(800.0f, 1500.0f, t);
    } else {
        // The added vectors tilt the push up and towards -z: d = (1, 0, 0) becomes (1, 1, -1)
        // before normalizing.
        push = SafeNormalize(d + glm::vec3(0, 1, 0) + glm::vec3(0, 0, -1)) * glm::mix(8.0f, 35.0f, t);
        spin = 1000.0f;
    }
    AddVelocity(push, SpinAxis(d) * spin);
    KnockFeedback();
    // Heard before the knock counts: the last knock clears the stage.
    if (auto* sound = ThisSoundManager::Get())
        sound->Play(AudioClipType::Knock, Vornik::SoundType::SE, ThisSoundManager::Space::TwoD, 0,
                    kKnockVolume);
    OnKnock();
}

// direction is not normalized, so its length scales both the push and the spin. Unlike OnCollide,
// this plays no knock sound.
void Target3d::Knock(const glm::vec3& direction, float power) {
    if (isCollided) return;
    isCollided = true;
    AddVelocity(direction * power, SpinAxis(direction) * 1000.0f);
    KnockFeedback();
    OnKnock();
}

void Target3d::AddVelocity(const glm::vec3& velocity, const glm::vec3& angularVelocity) {
    // Both changes ignore the pin's mass.
    auto* body = gameObject()->GetComponent<platform::Rigidbody>();
    // Without a rigid body the pin is not pushed, yet the caller still counts the knock.
    if (!body) return;
    body->AddForce(velocity, platform::ForceMode::VelocityChange);
    body->AddTorque(angularVelocity, platform::ForceMode::VelocityChange);
}

void Target3d::KnockFeedback() {
    if (model) model->OnCollide();
    if (auto* camera = Vornik::CameraProvider::Instance())
        camera->PlayAction(Vornik::CameraFunctionType::SHAKE, {0.15f, 0.05f});
    if (auto* vibration = Vornik::VornikVibration::Instance()) vibration->HeavyVibrate();
}

void Target3d::OnFrameOut() {
    if (isCollided) return;
    isCollided = true;
    OnKnock();
}

void Target3d::OnLyingDown() {
    if (isCollided) return;
    isCollided = true;
    // A pin toppling onto the block is heard too, softer than a hit.
    if (auto* sound = ThisSoundManager::Get()) sound->PlaySE(AudioClipType::Knock, kToppleVolume);
    OnKnock();
}

void Target3d::OnKnock() {
    auto* manager = ThisStageManager::Get();
    // With no stage in play the knock is dropped, though isCollided stays set.
    if (manager && manager->CurrentStage()) manager->CurrentStage()->OnKnock(1);
}

void BasePin::UpdateModel() {
    if (model) model->ChangeModel();
}

void GoldPin::Fields(platform::FieldVisitor& v) {
    Target3d::Fields(v);
    v("earnCoinAmount", earnCoinAmount);
}

void GoldPin::OnStart() {
    auto* putter = Vornik::ObjectPutter::Instance();
    if (!putter || !model) return;
    if (platform::SceneObject* glitter =
            putter->PutObject(Vornik::SpawnerType::Effect, Vornik::ObjectType::GlitterEffect, true)) {
        // Parented first, so the scale and the offset of 0.8 are relative to the model.
        glitter->transform().SetParent(&model->transform(), false);
        glitter->transform().SetLocalScale(glm::vec3(1.0f));
        glitter->transform().SetLocalPosition(glm::vec3(0, 0.8f, 0));
    }
}

void GoldPin::OnKnock() {
    // Coins come before the count, since the knock reported next may clear the stage.
    GameServices::EarnOnSilent(earnCoinAmount);
    Target3d::OnKnock();
}

void CrownPin::Fields(platform::FieldVisitor& v) {
    BasePin::Fields(v);
    v("earnCoinAmount", earnCoinAmount);
}

void CrownPin::OnKnock() {
    GameServices::EarnOnSilent(earnCoinAmount);
    BasePin::OnKnock();
}

void CrownPin::OnRetry() {
    // A pin that was not knocked has earned nothing to take back, so isCollided must still hold
    // its value from the failed try when this runs.
    if (isCollided) GameServices::DecreaseTotalEarnMoney(earnCoinAmount);
}
