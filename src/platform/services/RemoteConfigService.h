#pragma once
// The remote configuration service: key/value settings fetched as one JSON object by HTTP GET from
// a configured address, on a worker thread. A fetch keeps the values aside; activating them makes
// them the current ones. The fetched and the activated set are both kept in the data folder
// ("remote_config/"), so a restart starts from the last activated values. Values not fetched fall
// back to the defaults the game sets. Without an address every fetch fails: defaults only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class WorkerThread;

class RemoteConfigService {
  public:
    enum class Outcome { Completed, Canceled, Faulted };
    using Done = std::function<void(Outcome)>;

    // The service of the data folder in use on this thread, made on first use.
    static RemoteConfigService& Instance();
    // Forgets this thread's service (tests; a new data folder).
    static void ResetInstance();
    // The address for services made from now on; empty (the default) fetches nothing.
    static void SetAddress(std::string url);
    static std::string Address();

    RemoteConfigService(std::filesystem::path folder, std::string address);
    ~RemoteConfigService();

    // Asks the server unless the last successful fetch is younger than `cacheExpiration`. `done`
    // runs on the service's worker thread.
    void FetchAsync(std::chrono::milliseconds cacheExpiration, Done done);
    // Makes the last fetched set current; false when there was nothing new to activate.
    bool ActivateFetched();
    void SetDefaults(const std::map<std::string, nlohmann::json>& defaults);
    void SetDeveloperMode(bool on) { developerMode_ = on; }
    bool DeveloperMode() const { return developerMode_; }

    // The keys of the activated values and the defaults.
    std::vector<std::string> Keys() const;
    // The activated value, else the default, else the type's zero.
    bool GetBool(const std::string& key) const;
    std::int64_t GetLong(const std::string& key) const;
    double GetDouble(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    int RequestCount() const;

  private:
    nlohmann::json Value(const std::string& key) const;
    void Save(const char* name, const nlohmann::json& values, std::int64_t fetchedAt) const;

    std::filesystem::path folder_;
    std::string address_;
    bool developerMode_ = false;
    mutable std::mutex mutex_;
    nlohmann::json fetched_ = nlohmann::json::object();
    nlohmann::json activated_ = nlohmann::json::object();
    std::map<std::string, nlohmann::json> defaults_;
    std::int64_t fetchedAt_ = 0;  // seconds since the epoch of the last successful fetch
    bool hasNewFetch_ = false;
    int requests_ = 0;
    std::unique_ptr<WorkerThread> worker_;
};

}  // namespace platform
