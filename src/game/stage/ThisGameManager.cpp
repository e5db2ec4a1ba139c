#include "game/stage/ThisGameManager.h"

#include "framework/core/FadeManager.h"
#include "framework/core/StageManager.h"
#include "game/stage/GameServices.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(ThisGameManager)

void ThisGameManager::OnStart() {
    PrepareGame();
    if (GameServices::LoadBool(showGarageKey, false)) {
        GameServices::SwitchPanel(GameServices::Panel::Shop);
        GameServices::SaveBool(showGarageKey, false);
    }
}

void ThisGameManager::PrepareGame() {
    GameServices::SwitchPanel(GameServices::Panel::Title);
    GameServices::ShowPanel(GameServices::Panel::Game);
    if (auto* stageManager = Vornik::StageManager::Instance()) stageManager->CreateStage();
    if (auto* fade = Vornik::FadeManager::Instance()) fade->FadeIn(glm::vec4(0, 0, 0, 1), 0.2f);
}

void ThisGameManager::StartGame() {
    GameServices::HidePanel(GameServices::Panel::Title);
}

void ThisGameManager::LevelClear() {
    GameServices::ShowPanel(GameServices::Panel::LevelClear);
}

void ThisGameManager::TransNextLevel() {
    LoadScene();
}

void ThisGameManager::TransGarageNow() {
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
