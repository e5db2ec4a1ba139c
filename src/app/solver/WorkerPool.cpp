/*
 * Sends jobs as single JSON lines over pipes to child processes and reads one result line back for
 * each. Run claims an idle slot under the mutex, starts its process if it has none, then uses the
 * pipes without the lock, since the busy flag makes the slot its own. A failed exchange stops the
 * process, and the pid of -1 left behind makes the next Run on that slot start another. RunWorker
 * is the child's loop. Both sides must flush after every line, or each would wait for the other.
 */
#include "app/solver/WorkerPool.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <exception>
#include <thread>

#include "app/solver/JobPlayer.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

extern char** environ;

namespace solver {

namespace {
std::string SelfPath() {
    char buf[PATH_MAX];
    // readlink adds no terminator, so one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "pincut-solve";
    buf[n] = 0;
    return buf;
}

SolverResult Failed(const std::string& reason) {
    SolverResult r;
    r.reason = reason;
    return r;
}

// One line from `in`, without its end; false at the end of the stream.
bool ReadLine(std::FILE* in, std::string& line) {
    line.clear();
    // Kept as an int so that EOF stays distinct from a byte of value 0xFF.
    for (int c; (c = std::fgetc(in)) != EOF;) {
        if (c == '\n') return true;
        line.push_back(static_cast<char>(c));
    }
    // Text cut off before its newline also counts as the end, so half a reply from a dying worker
    // is never taken for a result.
    return false;
}
}  // namespace

// The slots are created once and the vector never grows, so the Worker pointers held by running
// calls stay valid.
WorkerPool::WorkerPool(int maxGames, std::filesystem::path workDir)
    : maxGames_(maxGames < 1 ? 1 : maxGames), workDir_(std::move(workDir)), workers_(maxGames_) {
    std::filesystem::create_directories(workDir_);
    // A worker that dies must not take the solver with it when the solver writes its next job.
    std::signal(SIGPIPE, SIG_IGN);
}

// Takes no lock, so no Run may still be under way. Workers are stopped one after another, each
// waited for.
WorkerPool::~WorkerPool() {
    for (auto& w : workers_) Stop(w);
}

int WorkerPool::UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    // This count may be 0 when it can't be determined, hence the floor of 1.
    unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

bool WorkerPool::Start(Worker& w, std::string& error) {
    int toWorker[2], fromWorker[2];
    // Close-on-exec keeps these descriptors out of workers started later. A stray copy of the
    // write end would stop this worker from ever seeing its input end; the dup2 copies made for
    // the child don't carry the flag.
    if (pipe2(toWorker, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(fromWorker, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        close(toWorker[0]);
        close(toWorker[1]);
        return false;
    }
    const std::string self = SelfPath();
    std::vector<std::string> args = {self, "--worker", workDir_.string()};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until the spawn is done.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toWorker[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromWorker[1], STDOUT_FILENO);
    int rc = posix_spawn(&w.pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies. If the parent kept the write end of the result pipe, reading
    // would hang instead of ending when the worker dies.
    close(toWorker[0]);
    close(fromWorker[1]);
    // posix_spawn returns the error number itself, which is why rc and not errno is reported.
    if (rc != 0) {
        close(toWorker[1]);
        close(fromWorker[0]);
        error = std::string("cannot start a solver worker: ") + std::strerror(rc);
        // Run takes a negative pid to mean that no process is there.
        w.pid = -1;
        return false;
    }
    w.jobs = fdopen(toWorker[1], "w");
    w.results = fdopen(fromWorker[0], "r");
    return true;
}

void WorkerPool::Stop(Worker& w) {
    // Closing the job pipe comes before the wait because its end is what makes an idle worker
    // exit; waiting first would block for good.
    if (w.jobs) std::fclose(w.jobs);
    if (w.results) std::fclose(w.results);
    w.jobs = w.results = nullptr;
    if (w.pid > 0) {
        int status = 0;
        // A signal can interrupt the wait, so it is repeated until the child is reaped and leaves
        // no zombie.
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    w.pid = -1;
}

SolverResult WorkerPool::Run(const SolverJob& job) {
    Worker* w = nullptr;
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] {
            for (auto& candidate : workers_)
                if (!candidate.busy) return true;
            return false;
        });
        for (auto& candidate : workers_)
            if (!candidate.busy) {
                w = &candidate;
                break;
            }
        w->busy = true;
    }
    // Frees the slot on every way out, exceptions included, and wakes one waiting caller.
    struct Release {
        WorkerPool* pool;
        Worker* w;
        ~Release() {
            std::lock_guard lock(pool->mutex_);
            w->busy = false;
            pool->freed_.notify_one();
        }
    } release{this, w};

    std::string error;
    if (w->pid < 0 && !Start(*w, error)) return Failed(error);
    // dump() without indentation escapes line breaks inside strings, so the added newline is the
    // only one and marks the job's end.
    const std::string line = job.ToJson().dump() + "\n";
    std::string reply;
    if (std::fputs(line.c_str(), w->jobs) < 0 || std::fflush(w->jobs) != 0 || !ReadLine(w->results, reply)) {
        Stop(*w);  // started again for the next job
        return Failed("the solver worker ended without a result");
    }
    try {
        return SolverResult::FromJson(nlohmann::json::parse(reply));
    } catch (const std::exception& e) {
        // After an unreadable reply the stream can't be relied on to be at a line start, so the
        // worker is dropped rather than reused.
        Stop(*w);
        return Failed(std::string("the solver worker's result is unreadable: ") + e.what());
    }
}

int RunWorker(const std::filesystem::path& workDir) {
    // Result lines only on the pipe: anything else written to standard output goes to standard error.
    std::FILE* results = fdopen(dup(STDOUT_FILENO), "w");
    if (!results) return 1;
    // The pipe lives on through the duplicate above, so only descriptor 1 is redirected.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::string line;
    for (long id = 0; ReadLine(stdin, line); ++id) {
        SolverResult result;
        // The process id keeps workers that share workDir apart, and the counter keeps one
        // worker's jobs apart.
        const std::filesystem::path data = workDir / ("job" + std::to_string(getpid()) + "_" + std::to_string(id));
        std::error_code ec;
        std::filesystem::create_directories(data, ec);
        // A new thread per job: its thread-local game state starts empty, as a new process's would.
        std::thread game([&] {
            platform::DataFolder::SetThreadPath(data);
            platform::Log::SetThreadQuiet(true);  // the games' own log lines; errors still reach the result
            // An exception leaving a thread's function would end the whole process, so it must
            // become a result in here.
            try {
                result = PlayJob(SolverJob::FromJson(nlohmann::json::parse(line)));
            } catch (const std::exception& e) {
                result = Failed(std::string("the run failed: ") + e.what());
            }
        });
        // The join must come before result is read and before the folder the game uses is removed.
        game.join();
        std::filesystem::remove_all(data, ec);
        const std::string reply = result.ToJson().dump() + "\n";
        if (std::fputs(reply.c_str(), results) < 0 || std::fflush(results) != 0) return 1;
    }
    return 0;
}

}  // namespace solver
