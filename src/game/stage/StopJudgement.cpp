#include "game/stage/StopJudgement.h"

#include "framework/geometry/VornikMath.h"
#include "game/stage/GameServices.h"
#include "game/stage/RopeBridge.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/core/Trace.h"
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
            if (Stage* stage = CurrentStage()) stage->OnStoppedBall();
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
    if (!RopeBridge::HasStopJudgedBody(other)) return;
    Stage* stage = CurrentStage();
    platform::Trace::Write("retry_offered", {{"stage_id", stage ? stage->MyId() : -1}});
    GameServices::UpdateRetryButtonState(true);
}
