#include "app/solver/WorkerPool.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/solver/JobPlayer.h"
#include "platform/storage/DataFolder.h"

extern char** environ;

namespace solver {

namespace {
std::string SelfPath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "pincut-solve";
    buf[n] = 0;
    return buf;
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

SolverResult Failed(const std::string& reason) {
    SolverResult r;
    r.reason = reason;
    return r;
}
}  // namespace

WorkerPool::WorkerPool(int maxChildren, std::filesystem::path workDir)
    : maxChildren_(maxChildren < 1 ? 1 : maxChildren), workDir_(std::move(workDir)) {
    std::filesystem::create_directories(workDir_);
}

SolverResult WorkerPool::Run(const SolverJob& job) {
    long id;
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return running_ < maxChildren_; });
        ++running_;
        id = nextId_++;
    }
    struct Release {
        WorkerPool* pool;
        ~Release() {
            std::lock_guard lock(pool->mutex_);
            --pool->running_;
            pool->freed_.notify_one();
        }
    } release{this};

    const std::filesystem::path dir = workDir_ / ("job" + std::to_string(id));
    std::error_code ec;
    std::filesystem::create_directories(dir / "data", ec);
    const auto jobFile = dir / "job.json", resultFile = dir / "result.json", logFile = dir / "log.txt";
    if (!WriteText(jobFile, job.ToJson().dump())) return Failed("cannot write " + jobFile.string());

    const std::string self = SelfPath();
    std::vector<std::string> args = {self, "--play", jobFile.string(), "--result", resultFile.string(),
                                     "--data-dir", (dir / "data").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return Failed(std::string("cannot start a solver child: ") + std::strerror(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }

    SolverResult result;
    try {
        result = SolverResult::FromJson(nlohmann::json::parse(ReadText(resultFile)));
    } catch (const std::exception&) {
        std::string log = ReadText(logFile);
        if (log.size() > 600) log = log.substr(log.size() - 600);
        result = Failed("the run ended without a result (status " + std::to_string(status) + "): " + log);
    }
    std::filesystem::remove_all(dir, ec);
    return result;
}

int RunChildJob(const std::string& jobFile, const std::string& resultFile, const std::string& dataDir) {
    platform::DataFolder::SetPath(dataDir);
    SolverResult result;
    try {
        SolverJob job = SolverJob::FromJson(nlohmann::json::parse(ReadText(jobFile)));
        result = PlayJob(job);
    } catch (const std::exception& e) {
        result = Failed(std::string("bad job: ") + e.what());
    }
    return WriteText(resultFile, result.ToJson().dump()) ? 0 : 1;
}

}  // namespace solver
