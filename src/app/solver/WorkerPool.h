#pragma once
// Runs solver jobs in child processes of this executable, at most N at once. Each child plays one job
// in a fresh game with a data folder of its own, so runs never share preferences, SDK state or
// anything else a game keeps for its process, and a crash in one run fails only that job.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>

#include "app/solver/SolverJob.h"

namespace solver {

class WorkerPool {
public:
    // `workDir` holds the jobs' files while they run.
    WorkerPool(int maxChildren, std::filesystem::path workDir);

    // Runs the job in a child and waits for it (callable from many threads at once). A child that
    // fails to report gives a result with ok false and the reason.
    SolverResult Run(const SolverJob& job);

    int maxChildren() const { return maxChildren_; }

private:
    int maxChildren_;
    std::filesystem::path workDir_;
    std::mutex mutex_;
    std::condition_variable freed_;
    int running_ = 0;
    long nextId_ = 0;
};

// The child's side: reads the job file, plays it and writes the result file. Returns the exit status.
int RunChildJob(const std::string& jobFile, const std::string& resultFile, const std::string& dataDir);

}  // namespace solver
