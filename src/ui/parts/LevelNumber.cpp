#include "ui/parts/LevelNumber.h"

#if __has_include("framework/manager/LevelManager.h")
#include "framework/manager/LevelManager.h"
#define PINCUT_HAS_LEVEL_MANAGER 1
#endif

namespace Vornik {

int CurrentLevelIndex() {
#ifdef PINCUT_HAS_LEVEL_MANAGER
    auto* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevel() : 0;
#else
    return 0;
#endif
}

}  // namespace Vornik
