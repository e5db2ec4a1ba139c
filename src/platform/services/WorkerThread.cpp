/*
 * Runs posted jobs one at a time, in order, on its own thread. Post and Stop change the shared
 * state under mutex_ and signal wake_, on which both Run and SleepFor wait.
 */
#include "platform/services/WorkerThread.h"

#include <exception>

#include "platform/core/GameThread.h"
#include "platform/core/Log.h"

namespace platform {

// The worker belongs to the game of the thread that made it.
WorkerThread::WorkerThread()
    : thread_([this, home = GameThread::Current()] {
          GameThread::Adopt(home);
          Run();
      }) {}

WorkerThread::~WorkerThread() { Stop(); }

void WorkerThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs not yet started are dropped; one already running is waited for.
        jobs_.clear();
    }
    wake_.notify_all();
    // A job may call Stop itself, and a thread cannot join itself.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void WorkerThread::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

bool WorkerThread::SleepFor(std::chrono::milliseconds span) {
    std::unique_lock lock(mutex_);
    // A new job does not cut the sleep short; only stopping does, giving false.
    return !wake_.wait_for(lock, span, [this] { return stopping_.load(); });
}

void WorkerThread::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_.load() || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The job runs unlocked, so it may call Post. An exception leaving the thread would end
        // the process.
        try {
            job();
        } catch (const std::exception& e) {
            Log::Errorf("background job failed: {}", e.what());
        }
    }
}

}  // namespace platform
