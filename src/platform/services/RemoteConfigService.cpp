/*
 * Fetches a JSON object of settings on a worker thread and serves typed values from it. FetchAsync
 * stores an answer in fetched_ and on disk, but readers see it only after ActivateFetched copies
 * it to activated_. The getters go through Value, which looks in activated_ first and then in
 * defaults_, and convert what they find. mutex_ guards these sets, since the worker writes while
 * other threads may read.
 */
#include "platform/services/RemoteConfigService.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/Http.h"
#include "platform/services/WorkerThread.h"
#include "platform/storage/DataFolder.h"

namespace platform {
namespace {

std::mutex addressMutex;
std::string configuredAddress;
// Each thread has its own service, so making and resetting it needs no lock.
thread_local std::unique_ptr<RemoteConfigService> instance;

constexpr const char* Folder = "remote_config";

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A stored set: {"values": {...}, "fetched_at": seconds}; anything else counts as none.
bool Read(const std::filesystem::path& file, nlohmann::json& values, std::int64_t& fetchedAt) {
    std::ifstream in(file);
    if (!in) return false;
    auto stored = nlohmann::json::parse(in, nullptr, false);
    if (!stored.is_object() || !stored.contains("values") || !stored["values"].is_object()) {
        Log::Warningf("{}: not a stored remote configuration, ignored", file.string());
        return false;
    }
    values = stored["values"];
    // A set without a time gets 0, which FetchAsync never counts as fresh.
    fetchedAt = stored.value("fetched_at", std::int64_t{0});
    return true;
}

}  // namespace

RemoteConfigService& RemoteConfigService::Instance() {
    if (!instance) instance = std::make_unique<RemoteConfigService>(DataFolder::Path(), Address());
    return *instance;
}

void RemoteConfigService::ResetInstance() { instance.reset(); }

void RemoteConfigService::SetAddress(std::string url) {
    std::lock_guard lock(addressMutex);
    configuredAddress = std::move(url);
}

std::string RemoteConfigService::Address() {
    std::lock_guard lock(addressMutex);
    return configuredAddress;
}

RemoteConfigService::RemoteConfigService(std::filesystem::path folder, std::string address)
    : folder_(std::move(folder)), address_(std::move(address)), worker_(std::make_unique<WorkerThread>()) {
    std::int64_t ignored = 0;
    Read(folder_ / Folder / "activated.json", activated_, ignored);
    // A set fetched but not activated before a restart can still be activated. The restored time
    // also lets the cache expiration span restarts.
    if (Read(folder_ / Folder / "fetched.json", fetched_, fetchedAt_)) hasNewFetch_ = fetched_ != activated_;
}

// Jobs use this object through `this`, so the worker must end before the members go.
RemoteConfigService::~RemoteConfigService() { worker_->Stop(); }

// Callers hold mutex_, so the values and the time written belong together.
void RemoteConfigService::Save(const char* name, const nlohmann::json& values, std::int64_t fetchedAt) const {
    nlohmann::json stored = {{"values", values}, {"fetched_at", fetchedAt}};
    DataFolder::WriteFileAtomically(folder_ / Folder / name, stored.dump());
}

void RemoteConfigService::FetchAsync(std::chrono::milliseconds cacheExpiration, Done done) {
    worker_->Post([this, cacheExpiration, done = std::move(done)] {
        {
            std::lock_guard lock(mutex_);
            // The stored time is in seconds, the expiration in milliseconds. Fetched at 1000 and
            // asked at 1030 with 60000 ms: 30000 < 60000, so no request is made. An expiration of
            // zero always asks the server.
            bool fresh = fetchedAt_ > 0 && cacheExpiration.count() > 0 &&
                         (Now() - fetchedAt_) * 1000 < cacheExpiration.count();
            if (fresh) {
                if (done) done(Outcome::Completed);
                return;
            }
            // Counts tries that got past the cache, including those that end below for lack of an
            // address.
            ++requests_;
        }
        if (address_.empty()) {
            Log::Info("remote configuration: no address configured, the defaults stay");
            if (done) done(Outcome::Faulted);
            return;
        }
        auto response = Http::Get(address_, std::chrono::seconds(60), &worker_->StopFlag());
        // Stopping also aborts the request and makes it look failed, so this test must come before
        // the one on the response.
        if (worker_->Stopping()) {
            // The game is ending: the fetch is given up, not failed.
            if (done) done(Outcome::Canceled);
            return;
        }
        if (!response.Ok()) {
            Log::Warningf("remote configuration: fetch failed ({})",
                          response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error);
            if (done) done(Outcome::Faulted);
            return;
        }
        // Parsed without exceptions, so a malformed answer reaches the check below and ends as
        // Faulted.
        auto values = nlohmann::json::parse(response.body, nullptr, false);
        if (!values.is_object()) {
            Log::Warning("remote configuration: the answer is not a JSON object, ignored");
            if (done) done(Outcome::Faulted);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            // Replaces the whole earlier set: keys missing from the new answer are gone once it is
            // activated.
            fetched_ = values;
            fetchedAt_ = Now();
            hasNewFetch_ = true;
            Save("fetched.json", fetched_, fetchedAt_);
        }
        if (done) done(Outcome::Completed);
    });
}

bool RemoteConfigService::ActivateFetched() {
    std::lock_guard lock(mutex_);
    if (!hasNewFetch_) return false;
    activated_ = fetched_;
    hasNewFetch_ = false;
    Save("activated.json", activated_, fetchedAt_);
    return true;
}

void RemoteConfigService::SetDefaults(const std::map<std::string, nlohmann::json>& defaults) {
    std::lock_guard lock(mutex_);
    // Replaces the earlier defaults rather than merging with them.
    defaults_ = defaults;
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (auto& [key, value] : activated_.items()) keys.push_back(key);
    // Keys already activated are left out, so none appears twice: activated a, b and defaults b, c
    // give a, b, c.
    for (auto& [key, value] : defaults_)
        if (!activated_.contains(key)) keys.push_back(key);
    return keys;
}

nlohmann::json RemoteConfigService::Value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // An activated JSON null also hides the default, and the getters then return their type's
    // zero.
    if (activated_.contains(key)) return activated_[key];
    auto it = defaults_.find(key);
    // Null stands for an unknown key. The copy lets callers convert the value after the lock is
    // released.
    return it == defaults_.end() ? nlohmann::json() : it->second;
}

bool RemoteConfigService::GetBool(const std::string& key) const {
    auto v = Value(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        auto s = v.get<std::string>();
        // Other texts, such as "yes" or "2", count as false, though the number 2 counts as true.
        return s == "true" || s == "1" || s == "True" || s == "TRUE";
    }
    return false;
}

std::int64_t RemoteConfigService::GetLong(const std::string& key) const {
    auto v = Value(key);
    if (v.is_number_integer()) return v.get<std::int64_t>();
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (v.is_number_float()) return static_cast<std::int64_t>(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        try {
            // Reads leading digits, so "12abc" gives 12. Text without a number, or one out of
            // range, throws and ends as 0.
            return std::stoll(v.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

double RemoteConfigService::GetDouble(const std::string& key) const {
    auto v = Value(key);
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        try {
            // Takes a leading number as GetLong does, but keeps the fraction: "1.5x" gives 1.5.
            return std::stod(v.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

std::string RemoteConfigService::GetString(const std::string& key) const {
    auto v = Value(key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    // Other types come back as their JSON text: true gives "true" and 5 gives "5".
    return v.dump();
}

int RemoteConfigService::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace platform
