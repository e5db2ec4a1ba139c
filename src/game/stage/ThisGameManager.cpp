/*
 * Drives the scene from title to play to level end by switching panels, and leaves the stages
 * themselves to the stage manager. Going to the next level or the garage reloads the scene, so
 * what must survive is saved first and read back in OnStart.
 */
#include "game/stage/ThisGameManager.h"

#include "framework/core/FadeManager.h"
#include "framework/core/StageManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/stage/GameServices.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(ThisGameManager)

using Vornik::PanelSwitcher;
using Vornik::PanelType;

void ThisGameManager::OnStart() {
    PrepareGame();
    // PrepareGame has already switched to the title, so the shop switch must follow it. Clearing
    // the flag makes the request count once: the next scene start stays on the title.
    if (GameServices::LoadBool(showGarageKey, false)) {
        if (auto* panels = PanelSwitcher::Instance()) panels->SwitchEvent(PanelType::Shop);
        GameServices::SaveBool(showGarageKey, false);
    }
}

void ThisGameManager::PrepareGame() {
    if (auto* panels = PanelSwitcher::Instance()) {
        panels->SwitchEvent(PanelType::Title);
        panels->ShowEvent(PanelType::Game);
    }
    if (auto* stageManager = Vornik::StageManager::Instance()) stageManager->CreateStage();
    if (auto* fade = Vornik::FadeManager::Instance()) fade->FadeIn(glm::vec4(0, 0, 0, 1), 0.2f);
}

void ThisGameManager::StartGame() {
    if (auto* panels = PanelSwitcher::Instance()) panels->HideEvent(PanelType::Title);
}

void ThisGameManager::LevelClear() {
    if (auto* panels = PanelSwitcher::Instance()) panels->ShowEvent(PanelType::LevelClear);
}

void ThisGameManager::TransNextLevel() {
    LoadScene();
}

void ThisGameManager::TransGarageNow() {
    // Must be saved before the reload, as the new scene's OnStart reads it.
    GameServices::SaveBool(showGarageKey, true);
    LoadScene();
}

void ThisGameManager::Next() {
    GameServices::ChangeLevel(GameServices::CurrentLevel() + 1);
}

void ThisGameManager::DebugPrevLevel() {
    GameServices::ChangeLevel(GameServices::CurrentLevel() - 1);
}

void ThisGameManager::DebugStageClear() {
    auto* manager = ThisStageManager::Get();
    if (manager && manager->CurrentStage()) manager->CurrentStage()->OnKnock(100);
}
