/*
 * Asks the level manager for the index on each call and caches nothing here.
 */
#include "ui/parts/LevelNumber.h"

#include "framework/manager/LevelManager.h"

namespace Vornik {

int CurrentLevelIndex() {
    auto* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevel() : 0;
}

}  // namespace Vornik
