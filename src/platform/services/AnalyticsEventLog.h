#pragma once
// The device's record of every analytics event the services were given: one JSON line per event in
// "analytics/events.jsonl" of the data folder, appended and never rewritten. Each line carries a
// running id, so a collector can tell a batch it already has from a new one.
//
// When a collector address is set, a worker thread sends the events not yet delivered, in batches,
// as {"events": [...]} by HTTP POST; the id of the last delivered event is kept in
// "analytics/delivered", so events survive restarts until a collector has taken them. A failed
// batch is tried again later, waiting twice as long after each failure (up to a limit).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class WorkerThread;

class AnalyticsEventLog {
  public:
    static constexpr const char* Folder = "analytics";
    static constexpr const char* EventsFile = "events.jsonl";
    static constexpr const char* DeliveredFile = "delivered";
    static constexpr std::size_t BatchSize = 50;

    // The log of the data folder in use on this thread, made on first use and kept for the process.
    static AnalyticsEventLog& ForDataFolder();
    // The collector's address for logs made from now on; empty (the default) keeps events local.
    static void SetCollectorAddress(std::string url);
    static std::string CollectorAddress();

    // A log over `folder` (the data folder); sends to `collector` when it is not empty.
    AnalyticsEventLog(std::filesystem::path folder, std::string collector);
    ~AnalyticsEventLog();

    // Appends {"id", "time", "service", "event", "params"}. Never touches the network.
    void Append(const std::string& service, const std::string& event, const nlohmann::json& params);

    std::int64_t LastId();
    std::int64_t DeliveredId();
    // Waits until every appended event was delivered, or `limit` passed. True when delivered.
    bool WaitUntilDelivered(std::chrono::milliseconds limit);
    // The first and the longest wait after a failed batch (1 s and 60 s unless changed).
    void SetRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest);

  private:
    void LoadState();
    void Deliver();
    std::filesystem::path EventsPath() const { return folder_ / Folder / EventsFile; }
    std::filesystem::path DeliveredPath() const { return folder_ / Folder / DeliveredFile; }

    std::filesystem::path folder_;
    std::string collector_;
    std::mutex mutex_;
    std::condition_variable delivered_;
    bool loaded_ = false;
    bool needsNewline_ = false;
    std::int64_t lastId_ = 0;
    std::int64_t deliveredId_ = 0;
    bool deliveryQueued_ = false;
    std::chrono::milliseconds firstRetry_{1000}, longestRetry_{60000};
    std::unique_ptr<WorkerThread> worker_;
};

}  // namespace platform
