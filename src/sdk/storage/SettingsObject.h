#pragma once
// The SDK's managers are data assets under "Settings/" in the resource store (Settings/<Name>.json),
// loaded on first use and kept for the whole process. T names itself with
//     static constexpr const char* SimpleName = "UserDataManager";
// and declares its tuning fields with Fields(). Without an asset, a manager with default fields is
// made instead; a broken asset is logged (file and field) and also gives the defaults, so a bad data
// file never stops the game.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/DataAsset.h"
#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"

namespace Mabble {

template <class T>
class SettingsObject {
  public:
    static constexpr std::string_view SettingsDirectory = "Settings";
    static constexpr std::string_view AssetExtension = ".json";

    // The instance of this thread: loaded and initialised on its first call.
    static T& Instance() {
        if (!instance) {
            instance = Load();
            instance->Init();
        }
        return *instance;
    }

    static std::shared_ptr<T> Load() {
        if (Exists())
            if (auto loaded = LoadFromResources()) return loaded;
        return Create();
    }
    static bool Exists() { return platform::Resources::Exists(AssetPath()); }
    // Nothing (and the load error logged) when the asset is missing or does not load.
    static std::shared_ptr<T> LoadFromResources() {
        try {
            return platform::LoadFieldsAsset<T>(AssetPath());
        } catch (const platform::LoadError& e) {
            platform::Resources::LogLoadError(e);
            return nullptr;
        }
    }
    // "Settings/" followed by the manager's simple type name.
    static std::string GetResourcesPath() { return std::string(SettingsDirectory) + "/" + T::SimpleName; }
    static std::shared_ptr<T> Create() { return std::make_shared<T>(); }

    bool IsInitialized() const { return isInitialized; }

    // Forgets the instance, so the next Instance() loads a fresh one (tests; the end of the process).
    static void ReleaseInstance() { instance.reset(); }

  protected:
    // Set by the manager's own Init on its first run.
    bool isInitialized = false;

  private:
    static std::string AssetPath() { return GetResourcesPath() + std::string(AssetExtension); }
    // One per thread that plays a game (the solver plays several at once, each with its own store).
    static inline thread_local std::shared_ptr<T> instance;
};

}  // namespace Mabble
