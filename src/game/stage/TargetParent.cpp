/*
 * Gathers the targets below this object once, then polls them from a routine for pins that fell
 * over or dropped out without being hit. Stop ends the polling and, for a retry, passes OnRetry to
 * the targets. Refresh waits a frame before switching inactive pins back on.
 */
#include "game/stage/TargetParent.h"

#include "game/stage/BaseTarget.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(TargetParent)
PLATFORM_COMPONENT(BaseTarget)

const std::vector<platform::Ref<BaseTarget>>& TargetParent::TargetList() {
    if (!built) {
        // Set even when the search finds nothing, so the tree is searched once and targets added
        // later stay unknown.
        built = true;
        for (BaseTarget* target : gameObject()->GetComponentsInChildren<BaseTarget>(true))
            targetList.emplace_back(target);
    }
    return targetList;
}

void TargetParent::OnStart() {
    TargetList();
    judgeCor = StartRoutine(Judge());
}

platform::Routine TargetParent::Judge() {
    const glm::vec3 worldUp(0, 1, 0);
    while (true) {
        co_await platform::Wait(kJudgeInterval);
        for (auto& ref : std::vector<platform::Ref<BaseTarget>>(targetList)) {
            BaseTarget* target = ref.get();
            if (!target || !target->gameObject()->activeInHierarchy() || target->IsCollided()) continue;
            // The tilt is tested first: a pin on its side at y = -50 has a dot of 0, so it counts
            // as lying, not framed out.
            if (glm::dot(worldUp, target->transform().up()) < kLyingDot)
                target->OnLyingDown();
            else if (target->transform().position().y < kFrameOutY)
                target->OnFrameOut();
        }
        ++judgePasses;
    }
}

void TargetParent::Stop(bool isRetry) {
    StopRoutine(judgeCor);
    judgeCor = {};
    if (!isRetry) return;
    for (auto& ref : TargetList())
        if (BaseTarget* target = ref.get()) target->OnRetry();
}

void TargetParent::Refresh() {
    StartRoutine(RefreshPins());
}

platform::Routine TargetParent::RefreshPins() {
    co_await platform::NextFrame();
    for (auto& ref : TargetList()) {
        BaseTarget* target = ref.get();
        if (!target) continue;
        if (!target->gameObject()->activeSelf()) {
            target->gameObject()->SetActive(true);
            target->OnRefrash();
        }
    }
}
