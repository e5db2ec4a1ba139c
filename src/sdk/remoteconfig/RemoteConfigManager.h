#pragma once
// Typed reads of the remote configuration with defaults, fetches with a cache expiration and a
// time-out, the one A/B-test fetch started after the player's consent, and members of scene
// components bound to remote keys (RemoteConfigurable), written whenever fetched values are
// activated.
//
// The service fetches on its own worker thread; every outcome is handed to the game's thread
// through the main-thread action queue, so callers, bindings and listeners only ever run there.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "sdk/ads/GameTimeSpan.h"
#include "sdk/remoteconfig/RemoteConfigBinding.h"
#include "sdk/storage/IInitializable.h"
#include "sdk/storage/SettingsObject.h"

namespace platform {
class Scene;
}

namespace Mabble {

class RemoteConfigManager : public SettingsObject<RemoteConfigManager>, public IInitializable {
  public:
    static constexpr const char* SimpleName = "RemoteConfigManager";
    enum class Error : std::int32_t { None = 0, Timeout = 1, Canceled = 2, Faulted = 3 };
    enum class FetchStateForABTest : std::int32_t { Idle = 0, Fetching = 1, Fetched = 2, Error = 3 };
    using Fetched = std::function<void(Error)>;
    static const GameTimeSpan DefaultCacheExpiration;  // 12 hours
    static const GameTimeSpan DefaultTimeout;          // 30 seconds

    void Init() override;
    bool IsInitialized() const override { return isInitialized; }
    bool IsABTesting() const { return isABTesting; }

    bool GetBool(const std::string& key, bool defaultValue);
    // The service's 64-bit value cut to its low 32 bits.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    float GetFloat(const std::string& key, float defaultValue);
    double GetDouble(const std::string& key, double defaultValue);
    std::string GetString(const std::string& key, const std::string& defaultValue);
    // False (and a warning naming the key) when the service has no such key.
    bool ContainsKey(const std::string& key);
    // The key's text read as JSON into a T; the default when empty or not readable.
    template <class T>
    std::shared_ptr<T> GetJson(const std::string& key, std::shared_ptr<T> defaultValue);

    // Zero in a development build, otherwise the configured expiration.
    GameTimeSpan GetCacheExpiration() const;

    void FetchAsync(Fetched fetched);
    void FetchAsync(GameTimeSpan cacheExpiration, Fetched fetched);
    void FetchAsync(GameTimeSpan cacheExpiration, GameTimeSpan timeout, Fetched fetched);
    void FetchAsyncAndActivateFetched(std::function<void(bool)> activated = nullptr);
    void FetchAsyncAndActivateFetched(GameTimeSpan cacheExpiration, std::function<void(bool)> activated);
    void FetchAsyncAndActivateFetched(GameTimeSpan cacheExpiration, GameTimeSpan timeout,
                                      std::function<void(bool)> activated);
    bool ActivateFetched();

    void FetchAsyncAndActivateForABTest();
    void FetchAsyncAndActivateForABTest(GameTimeSpan cacheExpiration);
    void AddFetchedForABTestEventListener(std::function<void()> onSuccess, std::function<void(Error)> onFailure);
    FetchStateForABTest GetFetchStateForABTest() const { return fetchStateForABTest; }
    Error ErrorOnFetchedForABTest() const { return errorOnFetchedForABTest; }

    // Binds the listed members of the RemoteConfigurable components on the scene's root objects
    // (not their children) and hands every binding's default to the service.
    void RegisterRemoteConfigValuesInCurrentScene();
    void RegisterRemoteConfigValuesInScene(platform::Scene& scene);
    const std::map<std::string, std::unique_ptr<RemoteConfigBinding>>& Bindings() const { return remoteConfigBindings; }

    void Fields(platform::FieldVisitor& v) {
        v("cacheExpiration", cacheExpiration);
        v("timeout", timeout);
        v("isABTesting", isABTesting);
    }

    GameTimeSpan cacheExpiration = DefaultCacheExpiration;
    GameTimeSpan timeout = DefaultTimeout;
    bool isABTesting = false;

  private:
    void Fetch(GameTimeSpan cacheExpiration, Fetched fetched, GameTimeSpan timeout);
    void OnABTestReport(Error error);
    void SetDefaults();

    std::map<std::string, nlohmann::json> defaults;
    std::map<std::string, std::unique_ptr<RemoteConfigBinding>> remoteConfigBindings;
    platform::Event<Error> onFetchedForABTest;
    Error errorOnFetchedForABTest = Error::None;
    FetchStateForABTest fetchStateForABTest = FetchStateForABTest::Idle;
    // Callbacks that outlive the manager (a test or the end of the process) see it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

const char* ToString(RemoteConfigManager::Error error);

// Base of objects read from a JSON setting: keeps the text and the key it came from.
class RemoteConfigJson {
  public:
    virtual ~RemoteConfigJson() = default;
    std::string Json;
    std::string ConfigKey;
};

template <class T>
std::shared_ptr<T> RemoteConfigManager::GetJson(const std::string& key, std::shared_ptr<T> defaultValue) {
    static_assert(std::is_base_of_v<RemoteConfigJson, T>);
    std::string text = GetString(key, "");
    if (text.empty()) return defaultValue;
    auto value = std::make_shared<T>();
    try {
        platform::FromJsonRecord(text, *value, "remote configuration/" + key);
    } catch (const std::exception& e) {
        platform::Log::Warning(e.what());
        return defaultValue;
    }
    value->Json = text;
    value->ConfigKey = key;
    return value;
}

}  // namespace Mabble

