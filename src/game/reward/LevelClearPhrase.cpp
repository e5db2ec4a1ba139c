/*
 * Fills the caption on activation, adding one to the manager's level index, so index 0 reads as
 * level 1, as it does without a level manager.
 */
#include "game/reward/LevelClearPhrase.h"

#include <string>

#include "framework/manager/LevelManager.h"
#include "ui/localisation/LanguageTranslater.h"

PLATFORM_COMPONENT(LevelClearPhrase)

void LevelClearPhrase::OnActivate() {
    TextParts::OnActivate();
    auto* levels = Vornik::LevelManager::Instance();
    int level = levels ? levels->CurrentLevel() : 0;
    UpdateText(Vornik::LanguageTranslater::Loc("clear.pass", level + 1));
}
