#pragma once
// A headless engine over a fresh data folder, with the scene's managers made as the scene file
// would make them, and a way to start the game again on the same folder.
#include <memory>

#include "platform/core/Template.h"
#include "sdk/storage/UserDataManager.h"
#include "support/EngineFixture.h"
#include "support/PrefsFolder.h"

class ManagerTest : public EngineTest {
  protected:
    template <class T>
    T* Make(const char* name) {
        return platform::CreateObject(name)->AddComponent<T>();
    }
    // The next scene load: every scene object ends, the SDK's managers stay.
    void ReloadScene() {
        engine_.reset();
        engine_ = std::make_unique<platform::Engine>();
    }
    // A new run of the game: the SDK's managers are made again from what was stored.
    void RestartProcess() {
        ReloadScene();
        Mabble::UserDataManager::ReleaseInstance();
    }

    ScopedDataFolder folder_;
};
