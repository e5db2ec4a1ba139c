/*
 * Finds the longest cycle among the cannons, sliders and gloves under a stage. Each kind is
 * scanned in turn against one running maximum.
 */
#include "game/gimmick/GimmickTiming.h"

#include <algorithm>

#include "game/gimmick/CannonObj.h"
#include "game/gimmick/PuncherObj.h"
#include "game/gimmick/SliderObj.h"
#include "platform/core/SceneObject.h"

namespace GimmickTiming {

float LongestCycle(platform::SceneObject* stage) {
    if (!stage) return 0.0f;
    float longest = 0.0f;
    for (auto* c : stage->GetComponentsInChildren<CannonObj>()) longest = std::max(longest, c->CycleSeconds());
    // A slider reports one way only, so it is doubled: 1.5 s each way counts as 3 s.
    for (auto* s : stage->GetComponentsInChildren<SliderObj>()) longest = std::max(longest, 2.0f * s->OneWaySeconds());
    for (auto* p : stage->GetComponentsInChildren<PuncherObj>()) longest = std::max(longest, p->CycleSeconds());
    return longest;
}

}  // namespace GimmickTiming
