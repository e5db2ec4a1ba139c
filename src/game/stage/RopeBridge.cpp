#include "game/stage/RopeBridge.h"

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#if __has_include("game/rope/HangTarget3D.h")
#include "game/rope/HangTarget3D.h"
#define PINCUT_HAS_HANGING_BODIES 1
#endif
#if __has_include("game/rope/BaseRope.h")
#include "game/rope/BaseRope.h"
#define PINCUT_HAS_ROPES 1
#endif
#if __has_include("game/rope/Ball.h") && __has_include("game/rope/BallModel.h")
#include "game/rope/Ball.h"
#include "game/rope/BallModel.h"
#define PINCUT_HAS_BALLS 1
#endif

namespace RopeBridge {

namespace {
#ifdef PINCUT_HAS_HANGING_BODIES
HangTarget3D* BodyOf(platform::SceneObject* obj) {
    if (!obj) return nullptr;
    if (auto* body = obj->GetComponent<HangTarget3D>()) return body;
    platform::Transform* parent = obj->transform().parent();
    return parent ? parent->gameObject()->GetComponent<HangTarget3D>() : nullptr;
}
#endif
}  // namespace

BaseRope* RopeOf(platform::SceneObject* obj) {
#ifdef PINCUT_HAS_ROPES
    return obj ? obj->GetComponent<BaseRope>() : nullptr;
#else
    (void)obj;
    return nullptr;
#endif
}

void CreateRopes(platform::SceneObject* ropeParent) {
#ifdef PINCUT_HAS_ROPES
    if (!ropeParent) return;
    for (platform::Transform* child : std::vector<platform::Transform*>(ropeParent->transform().children()))
        if (auto* rope = child->gameObject()->GetComponent<BaseRope>()) rope->CreateNode();
#else
    (void)ropeParent;
#endif
}

void UpdateBallModels(platform::SceneObject* root, bool show) {
#ifdef PINCUT_HAS_BALLS
    if (root)
        for (Ball* ball : root->GetComponentsInChildren<Ball>(true)) ball->UpdateBallModelState(show);
#else
    (void)root;
    (void)show;
#endif
}

void UpdateBallSkins(platform::SceneObject* root) {
#ifdef PINCUT_HAS_BALLS
    if (root)
        for (Ball* ball : root->GetComponentsInChildren<Ball>(true)) ball->UpdateBallSkin();
#else
    (void)root;
#endif
}

bool AnyTrackedBallInPlay(const std::vector<platform::Collider*>& colliders) {
#ifdef PINCUT_HAS_HANGING_BODIES
    for (platform::Collider* collider : colliders) {
        HangTarget3D* body = BodyOf(collider->gameObject());
        if (body && body->HasStopJudgement() && (body->IsHang() || !body->IsLand())) return true;
    }
#else
    (void)colliders;
#endif
    return false;
}

bool HasStopJudgedBody(platform::Collider* collider) {
#ifdef PINCUT_HAS_HANGING_BODIES
    if (!collider) return false;
    platform::SceneObject* obj = collider->gameObject();
    HangTarget3D* body = nullptr;
    if (obj->layer() == platform::Layers::NameToLayer("StageObject")) {
        platform::Transform* parent = obj->transform().parent();
        body = parent ? parent->gameObject()->GetComponent<HangTarget3D>() : nullptr;
    } else {
        body = obj->GetComponent<HangTarget3D>();
    }
    return body && body->HasStopJudgement();
#else
    (void)collider;
    return false;
#endif
}

bool IsBall(platform::Collider* collider) {
    if (!collider || !collider->gameObject()->CompareTag("StageObject")) return false;
#ifdef PINCUT_HAS_BALLS
    return collider->gameObject()->GetComponent<BallModel>() != nullptr;
#else
    return true;
#endif
}

void ReleasedStopJudgement(platform::SceneObject* body) {
#ifdef PINCUT_HAS_HANGING_BODIES
    if (auto* hang = body ? body->GetComponent<HangTarget3D>() : nullptr) hang->ReleasedStopJudgement();
#else
    (void)body;
#endif
}

}  // namespace RopeBridge

#include "platform/core/Template.h"

namespace RopeBridge {

bool IsHanging(platform::SceneObject* ball) {
#ifdef PINCUT_HAS_HANGING_BODIES
    auto* body = ball ? ball->GetComponent<HangTarget3D>() : nullptr;
    return body && body->IsHang();
#else
    (void)ball;
    return false;
#endif
}

platform::SceneObject* ReviveBall(platform::SceneObject* ball, platform::SceneObject* rope,
                                  const glm::vec3& position, platform::SceneObject* parent) {
    if (!ball) return nullptr;
#ifdef PINCUT_HAS_ROPES
    BaseRope* baseRope = rope ? rope->GetComponent<BaseRope>() : nullptr;
    if (baseRope) baseRope->Reset();
#else
    (void)rope;
#endif
    platform::SceneObject* fresh =
        platform::Instantiate(ball, position, glm::quat(1, 0, 0, 0), parent ? &parent->transform() : nullptr);
    if (!fresh) return nullptr;
    fresh->SetActive(true);
#if defined(PINCUT_HAS_ROPES) && defined(PINCUT_HAS_HANGING_BODIES)
    if (baseRope)
        if (auto* body = fresh->GetComponent<HangTarget3D>()) baseRope->CreateNode(body);
#endif
    return fresh;
}

}  // namespace RopeBridge
