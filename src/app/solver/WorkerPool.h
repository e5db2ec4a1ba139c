#pragma once
// Runs solver jobs in long-lived worker processes of this executable, at most N at once. A worker
// plays one game at a time, each in a fresh thread with its own engine and data folder, so every
// job sees what a new process would (its thread-local game state starts empty) without paying a
// process start per job. Games never share a process while they run: the physics library keeps
// some solver state per process (the direct solver's failure flag), which games running side by
// side in one process would trip for each other. A worker that dies fails only its job and is
// started again for the next.
#include <sys/types.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/solver/SolverJob.h"

namespace solver {

class WorkerPool {
  public:
    // `workDir` holds the jobs' data folders while they run.
    WorkerPool(int maxGames, std::filesystem::path workDir);
    // Ends the workers (they exit when their job pipe closes).
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Plays the job in a worker and waits for it (callable from many threads at once). A job that
    // fails to report gives a result with ok false and the reason.
    SolverResult Run(const SolverJob& job);

    int maxGames() const { return maxGames_; }

    // Cores this process may run on (its affinity, so `taskset` is respected).
    static int UsableCores();

  private:
    struct Worker {
        pid_t pid = -1;
        std::FILE* jobs = nullptr;     // job lines to the worker
        std::FILE* results = nullptr;  // result lines from it
        bool busy = false;
    };
    bool Start(Worker& w, std::string& error);
    static void Stop(Worker& w);

    int maxGames_;
    std::filesystem::path workDir_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<Worker> workers_;
};

// The worker's side: plays each job line read from standard input in a fresh thread with a data
// folder of its own under `workDir`, and writes its result line. Returns the exit status.
int RunWorker(const std::filesystem::path& workDir);

}  // namespace solver
