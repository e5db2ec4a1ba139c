/*
 * Appends analytics events as JSON lines to a file in a data folder and, when a collector address
 * is set, delivers them from a worker thread. Append numbers and writes an event under mutex_,
 * then queues Deliver unless one is already queued or running. Deliver reads the file back in
 * batches past deliveredId_, posts them and records the last id taken. The gap between lastId_ and
 * deliveredId_ is the work left; LoadState rebuilds both from disk, so it must run before either
 * is used.
 */
#include "platform/services/AnalyticsEventLog.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Http.h"
#include "platform/services/WorkerThread.h"
#include "platform/storage/DataFolder.h"

namespace platform {
namespace {

// Guards both the registry and collectorAddress.
std::mutex registryMutex;
std::string collectorAddress;

std::map<std::filesystem::path, std::unique_ptr<AnalyticsEventLog>>& Registry() {
    static std::map<std::filesystem::path, std::unique_ptr<AnalyticsEventLog>> logs;
    return logs;
}

// Reads the events after `afterId`, at most `limit`; a torn last line (a crash while appending) is
// skipped, as is any line that is not a whole event.
std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& file, std::int64_t afterId, std::size_t limit) {
    std::vector<nlohmann::json> events;
    std::ifstream in(file);
    std::string line;
    // With afterId 50 and limit 50, a file holding ids 1 to 120 gives 51 to 100.
    while (events.size() < limit && std::getline(in, line)) {
        // With exceptions off, a broken line parses to a discarded value, which is not an object
        // and is skipped below.
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object() || !event.contains("id") || !event["id"].is_number_integer()) continue;
        if (event["id"].get<std::int64_t>() > afterId) events.push_back(std::move(event));
    }
    return events;
}

std::string UtcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

AnalyticsEventLog& AnalyticsEventLog::ForDataFolder() {
    auto folder = DataFolder::Path();
    std::lock_guard lock(registryMutex);
    auto& slot = Registry()[folder];
    // Reads collectorAddress directly: CollectorAddress() would lock registryMutex a second time.
    if (!slot) slot = std::make_unique<AnalyticsEventLog>(folder, collectorAddress);
    return *slot;
}

void AnalyticsEventLog::SetCollectorAddress(std::string url) {
    std::lock_guard lock(registryMutex);
    collectorAddress = std::move(url);
}

std::string AnalyticsEventLog::CollectorAddress() {
    std::lock_guard lock(registryMutex);
    return collectorAddress;
}

AnalyticsEventLog::AnalyticsEventLog(std::filesystem::path folder, std::string collector)
    : folder_(std::move(folder)), collector_(std::move(collector)) {
    // Without a collector there is no worker, and the state is loaded by the first call that needs
    // it.
    if (collector_.empty()) return;
    worker_ = std::make_unique<WorkerThread>();
    // Events left undelivered by an earlier run go first.
    std::lock_guard lock(mutex_);
    LoadState();
    if (deliveredId_ < lastId_) {
        deliveryQueued_ = true;
        worker_->Post([this] { Deliver(); });
    }
}

AnalyticsEventLog::~AnalyticsEventLog() {
    if (worker_) worker_->Stop();
}

// The caller holds mutex_. Only the first call reads the files.
void AnalyticsEventLog::LoadState() {
    if (loaded_) return;
    loaded_ = true;
    std::ifstream in(EventsPath(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // A last line without its end (a crash while appending) must not swallow the next event.
        needsNewline_ = in.eof() && !line.empty();
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.contains("id") && event["id"].is_number_integer())
            lastId_ = std::max(lastId_, event["id"].get<std::int64_t>());
    }
    std::ifstream delivered(DeliveredPath());
    std::int64_t id = 0;
    // A missing or unreadable number leaves deliveredId_ at 0, so delivery starts again from the
    // first event.
    if (delivered >> id) deliveredId_ = id;
}

void AnalyticsEventLog::Append(const std::string& service, const std::string& event, const nlohmann::json& params) {
    std::lock_guard lock(mutex_);
    LoadState();
    // The id is only taken for good by the increment after a successful flush; a failed write
    // leaves lastId_ as it was.
    nlohmann::json line = {{"id", lastId_ + 1}, {"time", UtcNow()}, {"service", service}, {"event", event},
                           {"params", params.is_null() ? nlohmann::json::object() : params}};
    std::error_code ec;
    std::filesystem::create_directories(folder_ / Folder, ec);
    std::ofstream out(EventsPath(), std::ios::app);
    if (needsNewline_) out << '\n';
    out << line.dump() << '\n';
    out.flush();
    if (!out) {
        Log::Errorf("{}: could not append an analytics event", EventsPath().string());
        return;
    }
    needsNewline_ = false;
    ++lastId_;
    // A queued or running Deliver compares the ids again under mutex_ before it ends, so it picks
    // this event up without a second job.
    if (worker_ && !deliveryQueued_) {
        deliveryQueued_ = true;
        worker_->Post([this] { Deliver(); });
    }
}

std::int64_t AnalyticsEventLog::LastId() {
    std::lock_guard lock(mutex_);
    LoadState();
    return lastId_;
}

std::int64_t AnalyticsEventLog::DeliveredId() {
    std::lock_guard lock(mutex_);
    LoadState();
    return deliveredId_;
}

bool AnalyticsEventLog::WaitUntilDelivered(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    LoadState();
    // An empty log is delivered at once (0 >= 0). Without a collector nothing moves deliveredId_,
    // so pending events wait out the whole limit.
    return delivered_.wait_for(lock, limit, [this] { return deliveredId_ >= lastId_; });
}

void AnalyticsEventLog::SetRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest) {
    std::lock_guard lock(mutex_);
    firstRetry_ = first;
    longestRetry_ = longest;
}

// Runs on the worker: sends batches until nothing is left, waiting longer after each failure.
void AnalyticsEventLog::Deliver() {
    std::chrono::milliseconds wait{0};
    for (;;) {
        std::int64_t after;
        {
            std::lock_guard lock(mutex_);
            // The test and the clearing of the flag share one lock, so an Append comes either
            // before the test and is seen, or after it and queues a new job.
            if (deliveredId_ >= lastId_) {
                deliveryQueued_ = false;
                return;
            }
            after = deliveredId_;
        }
        auto events = ReadEvents(EventsPath(), after, BatchSize);
        // The ids promise more events but the file gives none; ending here avoids a busy loop, and
        // the next Append queues delivery again.
        if (events.empty()) {
            std::lock_guard lock(mutex_);
            deliveryQueued_ = false;
            return;
        }
        // Must be read before the events are moved into the batch.
        std::int64_t upTo = events.back()["id"].get<std::int64_t>();
        nlohmann::json batch = {{"events", std::move(events)}};
        // Sent without holding mutex_, so Append does not wait for the network.
        auto response = Http::PostJson(collector_, batch.dump(), std::chrono::seconds(20), &worker_->StopFlag());
        if (response.Ok()) {
            std::string text = std::to_string(upTo);
            // Stored on disk before deliveredId_ advances. If the write fails the job ends, and a
            // later job sends the same batch again.
            bool kept = DataFolder::WriteFileAtomically(DeliveredPath(), text);
            std::lock_guard lock(mutex_);
            if (!kept) {
                deliveryQueued_ = false;
                return;
            }
            deliveredId_ = upTo;
            wait = std::chrono::milliseconds{0};
            delivered_.notify_all();
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            // With the default delays the waits are 1, 2, 4, 8, 16, 32 and then 60 seconds, since
            // 64 is cut to the longest. A success resets them.
            wait = wait.count() == 0 ? firstRetry_ : std::min(wait * 2, longestRetry_);
        }
        if (!worker_->SleepFor(wait)) return;
    }
}

}  // namespace platform
