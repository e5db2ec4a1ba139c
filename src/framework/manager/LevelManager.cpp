/*
 * Keeps the level number in memory and in the encrypted preferences. OnCreate loads it through
 * Init, and Increase changes both copies together.
 */
#include "framework/manager/LevelManager.h"

#include "framework/core/GameStructure.h"
#include "framework/lifecycle/GameManager.h"
#include "platform/core/Log.h"
#include "sdk/storage/SecurePrefs.h"

namespace Vornik {

PLATFORM_COMPONENT(LevelManager)

void LevelManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Manager);
    Init();
}

void LevelManager::Init() {
    currentLevel = Mabble::SecurePrefs::LoadEncryptedInt(Key, 0);
    if (currentLevel < 0) {
        // Only a debug step back from the first level can store this; no level table has such a row.
        platform::Log::Warningf("LevelManager: stored level {} is below the first level; starting at 0",
                                currentLevel);
        // Only the copy in memory is corrected; the stored number changes at the next store.
        currentLevel = 0;
    }
}

void LevelManager::Increase() {
    // At 998, shown as 999, nothing changes and nothing is stored.
    if (currentLevel >= maxLevel) return;
    ++currentLevel;
    ResistLevel();
}

void LevelManager::ResistLevel() {
    StoreLevel(currentLevel);
}

void LevelManager::StoreLevel(int level) {
    Mabble::SecurePrefs::SaveEncryptedInt(Key, level);
}

void LevelManager::ChangeLevel(int level) {
    // currentLevel is left alone: the new number takes effect when the restarted scene runs Init,
    // so it has to be stored before Retry.
    StoreLevel(level);
    if (GameManager* game = GameManager::Instance()) game->Retry();
}

void LevelManager::UpdateProgress(float rate) {
    onUpdateProgress.Raise(rate, 0.25f);
}

}  // namespace Vornik
