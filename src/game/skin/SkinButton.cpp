/*
 * Shows how much of the garage is unlocked and opens the shop panel on a click. Each activation
 * runs Refresh, which finds the garage panel if needed, prepares it, reads its counts and turns
 * them into the label and the stored rates. Without a panel, Refresh leaves the label and the
 * rates as they were.
 */
#include "game/skin/SkinButton.h"

#include <algorithm>

#include "framework/manager/LevelManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/skin/GaragePanel.h"
#include "game/skin/GroupType.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

PLATFORM_COMPONENT(SkinButton)

void SkinButton::Fields(platform::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("rateText", rateText);
    v("garagePanel", garagePanel);
}

bool SkinButton::CanActivate() {
    auto* level = Vornik::LevelManager::Instance();
    return level && level->CurrentLevel() > 0;
}

void SkinButton::OnActivate() {
    ButtonParts::OnActivate();
    Refresh();
}

void SkinButton::Refresh() {
    if (!garagePanel) garagePanel = platform::ActiveScene().FindObjectOfType<GaragePanel>(true);
    if (!garagePanel) return;
    garagePanel->Prepare();
    int unlocked = garagePanel->GetTotalUnlockedAmount(), total = garagePanel->GetTotalItemAmount();
    if (rateText) rateText->UpdateText(std::to_string(unlocked) + " / " + std::to_string(total));
    unlockRate = total > 0 ? static_cast<float>(unlocked) / static_cast<float>(total) : 0.0f;
    int balls = garagePanel->GetTotalUnlockedBallAmount(), allBalls = garagePanel->GetTotalBallItemAmount();
    // One unlocked ball or none counts as no progress: of 12 balls, 1 gives 0 and 2 give about
    // 0.17. The second test avoids a division by zero.
    ballUnlockRate = balls < 2 || allBalls == 0
                         ? 0.0f
                         : std::clamp(static_cast<float>(balls) / static_cast<float>(allBalls), 0.0f, 1.0f);
    // Compares two counts, so this is also true when both are 0.
    isAllUnlockedToPin2 = garagePanel->GetTotalUnlockedItemAmount(GroupType::Pin2) ==
                          garagePanel->GetGroupItemAmount(GroupType::Pin2);
}

void SkinButton::OnClick() {
    ButtonParts::OnClick();
    if (auto* panels = Vornik::PanelSwitcher::Instance()) panels->SwitchEvent(Vornik::PanelType::Shop);
}
