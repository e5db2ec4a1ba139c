#include "game/stage/StageIconList.h"

#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(StageIconList)
PLATFORM_COMPONENT(RemainBallIconList)

void StageIconList::Prepare(int maxCount) {
    filled.assign(maxCount > 0 ? maxCount : 0, false);
}

void StageIconList::OnClear(int index) {
    if (index >= 0 && index < DotCount()) filled[index] = true;
}

void RemainBallIconList::Prepare() {
    used.assign(kBallCount, false);
    remainShown = kBallCount;
}

void RemainBallIconList::OnUse(int remainCount) {
    if (remainCount >= 0 && remainCount < static_cast<int>(used.size())) used[remainCount] = true;
    remainShown = remainCount;
}
