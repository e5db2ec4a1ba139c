#include "game/reward/LevelClearPhrase.h"

#include <string>

#include "framework/manager/LevelManager.h"

PLATFORM_COMPONENT(LevelClearPhrase)

void LevelClearPhrase::OnActivate() {
    TextParts::OnActivate();
    auto* levels = Vornik::LevelManager::Instance();
    int level = levels ? levels->CurrentLevel() : 0;
    UpdateText("Level " + std::to_string(level + 1) + "\nPassed!");
}
