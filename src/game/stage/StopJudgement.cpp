#include "game/stage/StopJudgement.h"

#include "framework/geometry/VornikMath.h"
#include "game/stage/BonusStage.h"
#include "game/stage/RopeBridge.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(StopJudgement)
PLATFORM_COMPONENT(FrameOutJudgment)
PLATFORM_COMPONENT(RetryTrigger)

namespace {
Stage* CurrentStage() {
    auto* manager = ThisStageManager::Get();
    return manager ? manager->CurrentStage() : nullptr;
}

// The stage an object belongs to: the nearest Stage above it, else the stage in play.
Stage* StageOf(platform::SceneObject* obj) {
    for (platform::Transform* t = obj ? obj->transform().parent() : nullptr; t; t = t->parent())
        if (Stage* stage = t->gameObject()->GetComponent<Stage>()) return stage;
    return CurrentStage();
}
}  // namespace

void StopJudgement::Act(float r) {
    radius = r * 0.5f;
    myRb = gameObject()->GetComponent<platform::Rigidbody>();
    StartRoutine(Judge());
}

platform::Routine StopJudgement::Judge() {
    co_await platform::NextFrame();
    auto* manager = ThisStageManager::Get();
    bool bonus = manager && manager->MyLevelType() == LevelType::Bonus;
    glm::vec3 p = transform().position();
    co_await platform::NextFrame();
    while (true) {
        glm::vec3 pos = transform().position();
        bool onBlock = Vornik::VornikMath::IsLand(pos, radius);
        float speed = myRb ? glm::length(myRb->velocity()) : 0.0f;
        bool stopped = false;
        if (onBlock) {
            if (speed < kStopSpeed) {
                stopped = true;
            } else if (bonus) {
                stopped = glm::distance(p, pos) < kBonusStopDistance;
                p = pos;
            }
        }
        if (stopped) {
            Stage* stage = StageOf(gameObject());
            // A ball of the stage sliding in waits until that stage is in play; one of a stage that
            // is won or going away has nothing more to say.
            if (stage && stage != CurrentStage() && !stage->IsCleared() && !stage->WasDeleted()) {
                co_await platform::NextFrame();
                continue;
            }
            if (stage && !stage->IsCleared() && !stage->WasDeleted()) stage->OnStoppedBall();
            Delete();
            co_return;
        }
        co_await platform::NextFrame();
    }
}

void StopJudgement::Delete() {
    RopeBridge::ReleasedStopJudgement(gameObject());
    platform::Destroy(this);
}

void FrameOutJudgment::OnTriggerEnter(platform::Collider* other) {
    if (!RopeBridge::IsBall(other)) return;
    if (Stage* stage = CurrentStage()) stage->OnFrameOutBall();
}

void RetryTrigger::OnTriggerEnter(platform::Collider* other) {
    platform::SceneObject* body = RopeBridge::StopJudgedBodyOf(other);
    // A ball swinging on its rope into the side is still in play.
    if (!body || RopeBridge::IsHanging(body)) return;
    // A bonus stage has no retry; a won stage, or one sliding in or out, offers none.
    Stage* stage = StageOf(gameObject());
    if (!stage || dynamic_cast<BonusStage*>(stage) || !stage->CanOfferRetry()) return;
    stage->OnBallLeftSideways(body);
}
