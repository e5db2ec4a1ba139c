/*
 * Holds the one selected tile across all pages and turns it into the worn look. A tap or a
 * finished roulette goes through UpdateCurrentSkin, and only when that reports a change does the
 * page list call OnDecide. OnDecide hands the look to the ball or pin manager, which in turn
 * decides whether the live stage is re-dressed.
 */
#include "game/skin/SkinGroupControl.h"

#include "game/skin/PinSkinDataManager.h"
#include "game/skin/SkinDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(SkinGroupControl)

void SkinGroupControl::Fields(platform::FieldVisitor& v) {
    v("skinGroupList", skinGroupList);
}

bool SkinGroupControl::UpdateCurrentSkin(CarItem* item) {
    if (!item) return false;
    // Group and id must both match, so equal ids in two groups count as different skins.
    if (currentSelectItem && currentSelectItem->MySkinInfo() && item->MySkinInfo() &&
        currentSelectItem->MyGroupType() == item->MyGroupType() &&
        currentSelectItem->MySkinInfo()->id == item->MySkinInfo()->id)
        return false;
    if (currentSelectItem) currentSelectItem->OnCancel();
    currentSelectItem = item;
    item->OnSelect();
    return true;
}

void SkinGroupControl::OnSelect(CarItem* item) {
    if (skinGroupList) skinGroupList->OnSelect(item);
}

void SkinGroupControl::CancelCurrentItem() {
    // The tile stays recorded as the current one; only its own selected state is cancelled.
    if (currentSelectItem) currentSelectItem->OnCancel();
}

void SkinGroupControl::OnDecide() {
    CarItem* item = currentSelectItem.get();
    if (!item || !item->MySkinInfo() || !item->IsUnlocked()) return;
    SkinData look(item->MyGroupType(), item->MySkinInfo()->id, 0);
    auto* stageManager = ThisStageManager::Get();
    Stage* stage = stageManager ? stageManager->CurrentStage() : nullptr;
    if (IsBallGroup(item->MyGroupType())) {
        auto* ball = SkinDataManager::Instance();
        // The stage is tested last, so the look is passed to the manager even when no stage is
        // live.
        if (ball && ball->UpdateCurrentSkin(look) && stage) stage->OnChangedBallSkin();
    } else {
        auto* pin = PinSkinDataManager::Instance();
        if (pin && pin->UpdateCurrentSkin(look) && stage) stage->OnChangedPinSkin();
    }
}
