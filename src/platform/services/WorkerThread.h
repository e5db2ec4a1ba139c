#pragma once
// One background thread that runs queued jobs in order. The services do their network work here so
// the game's thread never waits on the network. Destruction stops taking jobs, drops the ones not
// started and waits for the running one (requests carry their own time-outs).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class WorkerThread {
  public:
    using Job = std::function<void()>;
    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(Job job);
    // Stops taking jobs, drops those not started and waits for the running one. The owner calls
    // it before its own members go, since a running job may still use them.
    void Stop();
    // Waits on the worker for up to `span`, waking early when the worker is stopping. False when it is.
    bool SleepFor(std::chrono::milliseconds span);
    bool Stopping() const { return stopping_.load(); }
    // Set when the worker is stopping; requests take it to end early.
    const std::atomic<bool>& StopFlag() const { return stopping_; }

  private:
    void Run();
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace platform
