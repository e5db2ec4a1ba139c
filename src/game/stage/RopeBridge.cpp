/*
 * Finds the rope, ball and hanging-body components behind plain scene objects and colliders, and
 * passes the stage's requests on to them. Callers hold only scene objects, so each function does
 * its own lookup and treats a null object or a missing component as nothing to do, or as a null or
 * false answer. ReviveBall is the one that builds something: it clears the rope, creates the ball
 * and ties the two together.
 */
#include "game/stage/RopeBridge.h"

#include "game/rope/Ball.h"
#include "game/rope/BallModel.h"
#include "game/rope/BaseRope.h"
#include "game/rope/HangTarget3D.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace RopeBridge {

namespace {
// Looks on the object itself and then on its direct parent, no further up, since a collider may
// sit on a child of the body.
HangTarget3D* BodyOf(platform::SceneObject* obj) {
    if (!obj) return nullptr;
    if (auto* body = obj->GetComponent<HangTarget3D>()) return body;
    platform::Transform* parent = obj->transform().parent();
    return parent ? parent->gameObject()->GetComponent<HangTarget3D>() : nullptr;
}
}  // namespace

BaseRope* RopeOf(platform::SceneObject* obj) {
    return obj ? obj->GetComponent<BaseRope>() : nullptr;
}

void CreateRopes(platform::SceneObject* ropeParent) {
    if (!ropeParent) return;
    // Loops over a copy of the child list, so the loop stays valid if CreateNode adds or moves
    // children.
    for (platform::Transform* child : std::vector<platform::Transform*>(ropeParent->transform().children()))
        if (auto* rope = child->gameObject()->GetComponent<BaseRope>()) rope->CreateNode();
}

void UpdateBallModels(platform::SceneObject* root, bool show) {
    if (root)
        for (Ball* ball : root->GetComponentsInChildren<Ball>(true)) ball->UpdateBallModelState(show);
}

void UpdateBallSkins(platform::SceneObject* root) {
    if (root)
        for (Ball* ball : root->GetComponentsInChildren<Ball>(true)) ball->UpdateBallSkin();
}

bool AnyTrackedBallInPlay(const std::vector<platform::Collider*>& colliders, platform::SceneObject* except) {
    for (platform::Collider* collider : colliders) {
        HangTarget3D* body = BodyOf(collider->gameObject());
        if (!body || (except && body->gameObject() == except)) continue;
        // A hanging body counts whatever its landing state; a released one counts until it lands.
        // Bodies without a stop judgement are ignored, even in mid-air.
        if (body->HasStopJudgement() && (body->IsHang() || !body->IsLand())) return true;
    }
    return false;
}

platform::SceneObject* StopJudgedBodyOf(platform::Collider* collider) {
    if (!collider) return nullptr;
    platform::SceneObject* obj = collider->gameObject();
    HangTarget3D* body = nullptr;
    // On the StageObject layer the body is looked up on the parent only; on other layers, on the
    // object itself only.
    if (obj->layer() == platform::Layers::NameToLayer("StageObject")) {
        platform::Transform* parent = obj->transform().parent();
        body = parent ? parent->gameObject()->GetComponent<HangTarget3D>() : nullptr;
    } else {
        body = obj->GetComponent<HangTarget3D>();
    }
    return body && body->HasStopJudgement() ? body->gameObject() : nullptr;
}

bool IsBall(platform::Collider* collider) {
    if (!collider || !collider->gameObject()->CompareTag("StageObject")) return false;
    return collider->gameObject()->GetComponent<BallModel>() != nullptr;
}

void ReleasedStopJudgement(platform::SceneObject* body) {
    if (auto* hang = body ? body->GetComponent<HangTarget3D>() : nullptr) hang->ReleasedStopJudgement();
}

}  // namespace RopeBridge

#include "platform/core/Template.h"

namespace RopeBridge {

bool IsHanging(platform::SceneObject* ball) {
    auto* body = ball ? ball->GetComponent<HangTarget3D>() : nullptr;
    return body && body->IsHang();
}

platform::SceneObject* ReviveBall(const platform::Asset<platform::Template>& ball, platform::SceneObject* rope,
                                  const glm::vec3& position, platform::SceneObject* parent) {
    if (!ball) return nullptr;
    BaseRope* baseRope = rope ? rope->GetComponent<BaseRope>() : nullptr;
    // The rope is reset before the new ball exists, so that CreateNode below starts from a cleared
    // rope.
    if (baseRope) baseRope->Reset();
    platform::SceneObject* fresh =
        platform::Instantiate(ball, position, glm::quat(1, 0, 0, 0), parent ? &parent->transform() : nullptr);
    if (!fresh) return nullptr;
    fresh->SetActive(true);
    // Without a usable rope, or without a HangTarget3D on the new ball, the ball is still returned
    // but hangs on nothing.
    if (baseRope)
        if (auto* body = fresh->GetComponent<HangTarget3D>()) baseRope->CreateNode(body->gameObject());
    return fresh;
}

}  // namespace RopeBridge
