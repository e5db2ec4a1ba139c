/*
 * Finds swipes that clear each stage asked for, proves them in headless games and writes them as
 * solution files, with a difficulty report on request. RunSolver turns the options into pairs of a
 * level and the last stage needed, and runs one LevelSolver per pair on its own thread; they all
 * draw games from a single WorkerPool. Within a level the stages are solved one after another,
 * since reaching a stage means playing the solutions of those before it, while the plans tried on
 * one stage are played in parallel. The stage files are written after the levels are done and the
 * pool is closed.
 */
#include "app/solver/Solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>

#include "app/solver/Candidates.h"
#include "app/solver/DifficultyReport.h"
#include "app/solver/WorkerPool.h"
#include "game/stage/LevelTable.h"
#include "game/stage/StageLimits.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"

namespace solver {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr const char* kNormalTable = "levels/NormalLevelTable.json";
constexpr const char* kBonusTable = "levels/BonusLevelTable.json";

// How often a long search prints how far it is.
constexpr std::chrono::seconds kProgressEvery{15};

// Held for a progress line and for a whole level's block of results, so that threads do not mix
// their output.
std::mutex printMutex;
void Progress(const std::string& text) {
    std::lock_guard lock(printMutex);
    std::fprintf(stderr, "%s\n", text.c_str());
}

struct LevelEntry {
    LevelRef ref;
    std::vector<std::string> stages;  // template asset paths
    std::string onlyStage{};          // a stage in no table, played alone
};

// The position in the table becomes the level's index. A LoadError is left to RunSolver, which
// ends with status 2.
std::vector<LevelEntry> ReadTable(const char* path, bool bonus) {
    std::vector<LevelEntry> out;
    auto table = platform::Resources::Load<LevelTable>(path);
    for (int i = 0; i < table->MaxLevel(); ++i) {
        LevelEntry e{{bonus, i}, {}};
        for (const auto& s : table->levelInfoList[i].stageList) e.stages.push_back(s);
        out.push_back(std::move(e));
    }
    return out;
}

// Gives nothing for no folder, a missing file or one that does not parse. The last is reported,
// and the stage is then searched as if it had no solution.
std::optional<std::vector<SwipeEntry>> ReadSolution(const std::string& dir, const std::string& templatePath) {
    if (dir.empty()) return std::nullopt;
    fs::path file = fs::path(dir) / "stages" / SolutionName(templatePath);
    std::ifstream in(file);
    if (!in) return std::nullopt;
    try {
        return EntriesFromJson(json::parse(in), file.string());
    } catch (const std::exception& e) {
        Progress(std::string("pincut-solve: ignoring ") + e.what());
        return std::nullopt;
    }
}

void WriteJson(const fs::path& file, const json& j) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file);
    out << j.dump(1) << "\n";
}

// The asset path of a template named on the command line (an asset path or a file under assets/).
std::string AssetPath(const std::string& arg) {
    std::error_code ec;
    // Both paths are made canonical first, so a link or a .. in the argument does not hide that
    // the file lies under the asset folder. With the folder at /a/assets, /a/assets/stages/t.json
    // gives stages/t.json. An argument that names no file there comes back unchanged.
    fs::path root = fs::weakly_canonical(platform::Resources::Root(), ec);
    fs::path full = fs::weakly_canonical(fs::absolute(arg), ec);
    if (!ec && fs::exists(full)) {
        auto rel = full.lexically_relative(root);
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return arg;
}

// Solves the stages of one level from the first to lastStage, and measures them for the report if
// asked. One thread calls it; options, pool and level are held by reference and must outlive it.
class LevelSolver {
public:
    // `measured`: the stages whose difficulty the report wants (nullptr: every stage solved).
    LevelSolver(const SolveOptions& options, WorkerPool& pool, const LevelEntry& level, int lastStage,
                const std::vector<std::string>* measured = nullptr)
        : options_(options), pool_(pool), level_(level), lastStage_(lastStage), measured_(measured) {}

    struct Solved {
        std::vector<StageOutcome> outcomes;
        std::vector<StageDifficulty> difficulties;
    };
    Solved SolveAndMeasure() {
        Solved out{Solve(), {}};
        if (options_.reportFile.empty()) return out;
        for (int i = 0; i < static_cast<int>(outcomes_.size()); ++i) {
            const std::string& path = outcomes_[i].templatePath;
            if (measured_ && std::find(measured_->begin(), measured_->end(), path) == measured_->end()) continue;
            out.difficulties.push_back(Measure(i));
        }
        return out;
    }

    // Takes the stored solutions as far as they hold, searches from the first stage they leave
    // open, and plays the whole level once more at the end. The outcomes are returned in stage
    // order, unsolved ones with a reason.
    std::vector<StageOutcome> Solve() {
        const int count = lastStage_ + 1;
        outcomes_.resize(count);
        for (int i = 0; i < count; ++i) {
            outcomes_[i].templatePath = level_.stages[i];
            outcomes_[i].level = level_.ref;
            outcomes_[i].index = i;
        }
        // Fast path: the known solutions of every stage, played through in one game.
        std::vector<std::vector<SwipeEntry>> known;
        for (int i = 0; i < count; ++i) {
            auto s = ReadSolution(options_.knownDir, level_.stages[i]);
            // Only an unbroken run from stage 0 is of use, since a game that meets a stage without
            // a script ends there.
            if (!s) break;
            known.push_back(*s);
        }
        int solved = 0;
        if (!known.empty()) {
            SolverJob job;
            job.level = level_.ref;
        job.onlyStage = level_.onlyStage;
            job.known = known;
            job.directCut = options_.directCut;
            SolverResult r = pool_.Run(job);
            for (int i = 0; i < static_cast<int>(known.size()); ++i) {
                // The job's own verdict is not asked for. If stored solutions for three stages
                // clear the first two, those two are accepted and the search starts at stage 2.
                if (i >= static_cast<int>(r.stageClear.size()) || r.stageClear[i] < 0) break;
                Accept(i, known[i], r.stageLive[i], r.stageClear[i], "known", CountCuts(known[i]));
                solved = i + 1;
            }
        }
        for (int i = solved; i < count; ++i) {
            if (!SolveStage(i)) {
                for (int j = i + 1; j < count; ++j) outcomes_[j].reason = "an earlier stage is unsolved";
                return outcomes_;
            }
        }
        // With just the first stages solved there is no complete level to play, and no level
        // script is written.
        if (count == static_cast<int>(level_.stages.size())) VerifyLevel();
        return outcomes_;
    }

private:
    // Counts swipes, each ending in one up, not the ropes they cut.
    static int CountCuts(const std::vector<SwipeEntry>& entries) {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](auto& e) { return e.phase == "up"; }));
    }

    void Accept(int i, const std::vector<SwipeEntry>& entries, long live, long clear, const std::string& how,
                int cuts) {
        StageOutcome& o = outcomes_[i];
        o.solved = true;
        o.entries = entries;
        o.liveFrame = live;
        o.clearFrame = clear;
        o.how = how;
        o.cuts = cuts;
        o.reason.clear();
        // known_ holds the solutions that games for later stages are built on, so it grows with
        // the stage accepted.
        if (static_cast<int>(known_.size()) <= i) known_.resize(i + 1);
        known_[i] = entries;
    }

    // A job that plays the accepted solutions up to target and then whatever the caller adds.
    // Stages 0 to target - 1 must have been accepted, or the copy would run past known_.
    SolverJob BaseJob(int target) const {
        SolverJob job;
        job.level = level_.ref;
        job.onlyStage = level_.onlyStage;
        job.known.assign(known_.begin(), known_.begin() + target);
        job.target = target;
        job.directCut = options_.directCut;
        return job;
    }

    // Tries the stored solution, then reads the ropes with a probe, then searches plans of one
    // cut, two cuts and so on. The first count with a winner ends the search, so the solution uses
    // as few swipes as the candidates allow.
    bool SolveStage(int i) {
        // The stored solution may still work here although the fast path stopped earlier.
        if (auto s = ReadSolution(options_.knownDir, level_.stages[i])) {
            SolverJob job = BaseJob(i);
            job.entries = *s;
            SolverResult r = pool_.Run(job);
            if (r.ok) {
                // A game played from given entries returns none of its own, so the stored ones are
                // kept.
                Accept(i, r.entries.empty() ? *s : r.entries, r.liveFrame, r.clearFrame, "known", CountCuts(*s));
                return true;
            }
        }
        SolverJob probe = BaseJob(i);
        probe.probeOnly = true;
        SolverResult shape = pool_.Run(probe);
        if (!shape.ok) {
            outcomes_[i].reason = "cannot reach the stage: " + shape.reason;
            return false;
        }
        if (shape.ropes.empty()) {
            outcomes_[i].reason = "the stage has no rope to cut";
            return false;
        }
        Progress(level_.ref.Name() + " stage " + std::to_string(i) + ": searching over " +
                 std::to_string(shape.ropes.size()) + " ropes");
        for (int cuts = 1; cuts <= options_.maxCuts; ++cuts) {
            std::vector<CutPlan> plans = Candidates(shape.ropes, cuts, shape.gimmickCycle);
            // Two ropes give no plan of three cuts, and Candidates returns nothing above three
            // cuts; such counts are passed over.
            if (plans.empty()) continue;
            auto best = TryPlans(i, plans);
            if (best) {
                Accept(i, best->second.entries, best->second.liveFrame, best->second.clearFrame,
                       plans[best->first].Describe(), best->second.cuts);
                return true;
            }
        }
        outcomes_[i].reason = "no sequence of up to " + std::to_string(options_.maxCuts) + " cuts clears it";
        return false;
    }

    // Plays the plans in parallel; the first plan in order that clears the stage wins, whatever order the
    // games finish in, so the solver's answer does not depend on the machine.
    std::optional<std::pair<size_t, SolverResult>> TryPlans(int stage, const std::vector<CutPlan>& plans) {
        // plans.size() stands for no winner yet, and each real index is below it.
        std::atomic<size_t> best{plans.size()};
        std::atomic<size_t> next{0};
        std::atomic<size_t> played{0};
        std::mutex m;
        std::optional<SolverResult> bestResult;
        auto lastProgress = std::chrono::steady_clock::now();
        auto worker = [&] {
            for (size_t k = next++; k < plans.size(); k = next++) {
                // Plans after the best winner cannot change the answer. The counter only rises, so
                // the thread can stop; games already running on earlier plans go on. If plan 5
                // wins while plan 3 is still playing, 3 replaces it when it wins too.
                if (k > best) return;
                SolverJob job = BaseJob(stage);
                job.plan = plans[k];
                SolverResult r = pool_.Run(job);
                ++played;
                // Guards lastProgress and the pair of best and bestResult, which must change
                // together. It is taken after the game, so games do not wait for one another.
                std::lock_guard lock(m);
                // A long search says how far it is.
                auto now = std::chrono::steady_clock::now();
                if (now - lastProgress > kProgressEvery) {
                    lastProgress = now;
                    Progress(level_.ref.Name() + " stage " + std::to_string(stage) + ": " +
                             std::to_string(played.load()) + " of " + std::to_string(plans.size()) + " plans of " +
                             std::to_string(plans[0].cuts.size()) + " cut" + (plans[0].cuts.size() == 1 ? "" : "s") +
                             " played");
                }
                if (!r.ok) continue;
                if (k < best) {
                    best = k;
                    bestResult = r;
                }
            }
        };
        std::vector<std::thread> threads;
        int n = std::min<int>(pool_.maxGames(), static_cast<int>(plans.size()));
        for (int t = 0; t < n; ++t) threads.emplace_back(worker);
        for (auto& t : threads) t.join();
        if (!bestResult) return std::nullopt;
        return std::make_pair(best.load(), *bestResult);
    }

    // Every plan of as many cuts as the stage's solution (at least one) played on the stage. The
    // stage is played alone, as a level of one stage: the same stage without the stages before it to
    // play through each time, judged as in its level.
    StageDifficulty Measure(int i) {
        const StageOutcome& o = outcomes_[i];
        StageDifficulty d;
        d.templatePath = o.templatePath;
        d.level = o.level;
        d.index = i;
        d.solved = o.solved;
        // The report keeps a row for an unsolved stage, with zeros.
        if (!o.solved) return d;
        SolverJob alone;
        alone.onlyStage = o.templatePath;
        alone.target = 0;
        // A lone stage is otherwise allowed a win after a retry was offered; its figures must
        // follow the rule of the levels.
        alone.retryLoses = true;
        alone.directCut = options_.directCut;
        SolverJob probe = alone;
        probe.probeOnly = true;
        SolverResult shape = pool_.Run(probe);
        if (!shape.ok || shape.ropes.empty()) return d;
        // The recorded count may be the cuts seen in the game rather than swipes, so it is kept
        // within what is searched.
        d.cuts = std::clamp(o.cuts, 1, options_.maxCuts);
        std::vector<CutPlan> plans = Candidates(shape.ropes, d.cuts, shape.gimmickCycle);
        // One char per plan, because threads write neighbouring elements without a lock; a vector
        // of bool packs them into shared bytes, where such writes would race.
        std::vector<char> won(plans.size(), 0);
        std::atomic<size_t> next{0};
        auto worker = [&] {
            // Unlike TryPlans this never stops early: the share and the window need the outcome of
            // each plan.
            for (size_t k = next++; k < plans.size(); k = next++) {
                SolverJob job = alone;
                job.plan = plans[k];
                won[k] = pool_.Run(job).ok ? 1 : 0;
            }
        };
        std::vector<std::thread> threads;
        int n = std::min<int>(pool_.maxGames(), static_cast<int>(plans.size()));
        for (int t = 0; t < n; ++t) threads.emplace_back(worker);
        for (auto& t : threads) t.join();
        d.plans = static_cast<int>(plans.size());
        d.winning = static_cast<int>(std::count(won.begin(), won.end(), 1));
        d.window = WidestWindow(plans, std::vector<bool>(won.begin(), won.end()));
        Progress(level_.ref.Name() + " stage " + std::to_string(i) + ": " + std::to_string(d.winning) + " of " +
                 std::to_string(d.plans) + " plans clear it");
        return d;
    }

    // The whole level from the title with every stage's solution: the script a player's run repeats.
    void VerifyLevel() {
        SolverJob job;
        job.level = level_.ref;
        job.onlyStage = level_.onlyStage;
        job.known = known_;
        job.directCut = options_.directCut;
        SolverResult r = pool_.Run(job);
        if (!r.ok) {
            // The failure is not pinned to one stage: each loses its solved mark, and RunSolver
            // then writes no solution for any of them.
            for (auto& o : outcomes_) {
                o.solved = false;
                o.reason = "the level played through with these solutions fails: " + r.reason;
            }
            return;
        }
        for (size_t i = 0; i < outcomes_.size() && i < r.stageClear.size(); ++i) {
            // The frames of this run replace those of the searches, which came from other games.
            outcomes_[i].liveFrame = r.stageLive[i];
            outcomes_[i].clearFrame = r.stageClear[i];
        }
        // A stage played alone has its own script only; the level's joined script is not its.
        std::string name = (level_.ref.bonus ? "bonus" : "level") + std::to_string(level_.ref.index) + ".json";
        if (level_.onlyStage.empty()) WriteJson(fs::path(options_.outDir) / name, r.script);
        // Error lines of the game are passed on, but do not make the level unsolved.
        for (const auto& e : r.errors) Progress(level_.ref.Name() + ": error line: " + e);
    }

    const SolveOptions& options_;
    WorkerPool& pool_;
    const LevelEntry& level_;
    int lastStage_;
    const std::vector<std::string>* measured_;
    std::vector<StageOutcome> outcomes_;
    std::vector<std::vector<SwipeEntry>> known_;
};
}  // namespace

std::string SolutionName(const std::string& templatePath) {
    std::string name = templatePath;
    // stages/normal/l00_s0.json becomes normal_l00_s0.json: 7 is the length of the prefix, and the
    // folders fold into the name so that the solutions lie side by side. ReadSolution and
    // RunSolver share this name, so what one run writes the next can read through --known.
    if (name.rfind("stages/", 0) == 0) name = name.substr(7);
    std::replace(name.begin(), name.end(), '/', '_');
    if (name.size() < 5 || name.substr(name.size() - 5) != ".json") name += ".json";
    return name;
}

std::string StageOutcome::Line() const {
    // A longer line is cut off at 511 characters. The time is counted at 60 frames a second: live
    // at 200 and clear at 350 gives 2.50 s.
    char buf[512];
    if (solved)
        std::snprintf(buf, sizeof buf, "%-32s solved    %d cut%s  clear at frame %ld (%.2f s after live)  %s",
                      templatePath.c_str(), cuts, cuts == 1 ? " " : "s", clearFrame,
                      (clearFrame - liveFrame) / 60.0, how.c_str());
    else
        std::snprintf(buf, sizeof buf, "%-32s UNSOLVED  %s", templatePath.c_str(), reason.c_str());
    return buf;
}

// Returns 0 when every reported stage is solved and there is at least one, 1 when some are not,
// and 2 when the tables, a named stage or the temporary folder cannot be used.
int RunSolver(const SolveOptions& options) {
    auto started = std::chrono::steady_clock::now();
    std::vector<LevelEntry> levels;
    try {
        levels = ReadTable(kNormalTable, false);
        auto bonus = ReadTable(kBonusTable, true);
        levels.insert(levels.end(), bonus.begin(), bonus.end());
    } catch (const platform::LoadError& e) {
        std::fprintf(stderr, "pincut-solve: %s\n", e.what());
        return 2;
    }

    // Which stages to solve: every stage, or the named ones (each up to its place in its level).
    std::vector<std::pair<const LevelEntry*, int>> work;  // level, last stage needed
    std::vector<std::string> wanted;
    std::deque<LevelEntry> alone;  // stages of no table (a deque keeps the entries where they are)
    for (const auto& t : options.templates) wanted.push_back(AssetPath(t));
    for (const auto& w : wanted) {
        bool found = false;
        for (const auto& l : levels)
            for (int i = 0; i < static_cast<int>(l.stages.size()); ++i)
                if (l.stages[i] == w) {
                    found = true;
                    // Named stages of one level share an entry that reaches the furthest of them:
                    // naming stages 0 and 2 gives one entry with last stage 2. Stage 1 is then
                    // solved on the way but not reported.
                    auto it = std::find_if(work.begin(), work.end(), [&](auto& p) { return p.first == &l; });
                    if (it == work.end())
                        work.push_back({&l, i});
                    else
                        it->second = std::max(it->second, i);
                }
        if (!found) {
            // A stage of no table (a test stage) is solved alone, as a level of one stage.
            try {
                // Loaded here so that a wrong name ends the run before any game is played.
                platform::Resources::Load<platform::Template>(w);
            } catch (const platform::LoadError& e) {
                std::fprintf(stderr, "pincut-solve: %s is in neither level table (%s, %s) and does not load: %s\n",
                             w.c_str(), kNormalTable, kBonusTable, e.what());
                return 2;
            }
            // The path fills onlyStage as well, which makes each job play this stage and not level
            // 0 of the table that the reference names.
            alone.push_back({{false, 0}, {w}, w});
            work.push_back({&alone.back(), 0});
        }
    }
    if (!options.stageFile.empty()) {
        // A level designer's file (an asset path or a file under the asset folder): played alone even
        // when a level table holds it.
        std::string w = AssetPath(options.stageFile);
        // AssetPath hands back what it cannot place under the asset folder, so an absolute path,
        // or a file that exists but is no asset, lies outside.
        if (fs::path(w).is_absolute() || (!platform::Resources::Exists(w) && fs::exists(w))) {
            std::fprintf(stderr, "pincut-solve: --stage: %s is not under the asset folder %s\n", w.c_str(),
                         platform::Resources::Root().string().c_str());
            return 2;
        }
        try {
            // Built once in an engine of its own, so a bad field is named before any game is played.
            platform::EngineConfig config;
            config.headless = true;
            platform::Engine engine(config);
            auto stage = platform::Resources::Load<platform::Template>(w);
            platform::CheckBuilds(*stage);
            StageLimits::Check(*stage);
        } catch (const platform::LoadError& e) {
            std::fprintf(stderr, "pincut-solve: --stage: %s\n", e.what());
            return 2;
        }
        wanted.push_back(w);
        alone.push_back({{false, 0}, {w}, w});
        work.push_back({&alone.back(), 0});
    }
    if (options.all)
        for (const auto& l : levels) work.push_back({&l, static_cast<int>(l.stages.size()) - 1});

    int jobs = options.jobs > 0 ? options.jobs : WorkerPool::UsableCores();
    char tmpl[] = "/tmp/pincut-solve-XXXXXX";
    // mkdtemp writes the final name into tmpl and returns a pointer to it, so the array must live
    // until the folder is removed.
    const char* work_dir = mkdtemp(tmpl);
    if (!work_dir) {
        std::fprintf(stderr, "pincut-solve: cannot make a temporary folder\n");
        return 2;
    }
    auto pool = std::make_unique<WorkerPool>(jobs, work_dir);

    // Stages solved only to reach a named one are neither printed, counted nor written under
    // stages.
    auto reported = [&](const StageOutcome& o) {
        return options.all || std::find(wanted.begin(), wanted.end(), o.templatePath) != wanted.end();
    };
    // Each level's lines as soon as it is done, whatever order the levels finish in.
    std::vector<std::future<LevelSolver::Solved>> futures;
    const std::vector<std::string>* measured = options.all ? nullptr : &wanted;
    // The lambdas hold references to the locals here, so each future must be waited for before the
    // pool is reset. The loop over futures does that.
    for (auto& [level, last] : work)
        futures.push_back(std::async(std::launch::async, [&options, &pool, &reported, level, last, measured] {
            auto solved = LevelSolver(options, *pool, *level, last, measured).SolveAndMeasure();
            std::lock_guard lock(printMutex);
            for (const auto& o : solved.outcomes)
                if (reported(o)) std::printf("%s\n", o.Line().c_str());
            std::fflush(stdout);
            return solved;
        }));
    std::vector<StageOutcome> outcomes;
    std::vector<StageDifficulty> difficulties;
    for (auto& f : futures) {
        // Collected in the order of work, so the results do not depend on which level ends first.
        // An exception thrown in a level comes out here.
        auto part = f.get();
        outcomes.insert(outcomes.end(), part.outcomes.begin(), part.outcomes.end());
        difficulties.insert(difficulties.end(), part.difficulties.begin(), part.difficulties.end());
    }
    pool.reset();  // the workers end, and their CPU time counts below
    std::error_code ec;
    fs::remove_all(work_dir, ec);

    int solved = 0, total = 0;
    for (const auto& o : outcomes) {
        if (!reported(o)) continue;
        ++total;
        if (o.solved) {
            ++solved;
            WriteJson(fs::path(options.outDir) / "stages" / SolutionName(o.templatePath), ToJson(o.entries));
        }
        if (!options.stageFile.empty()) {
            // The plan, swipe by swipe, as a designer reads it.
            if (o.solved) std::printf("plan: %s\n", o.how.c_str());
            for (const auto& e : o.entries)
                if (e.phase != "move")
                    std::printf("  frame %ld %s at (%.2f, %.2f)\n", e.frame, e.phase.c_str(), e.world.x, e.world.y);
        }
    }
    if (!options.reportFile.empty()) {
        std::sort(difficulties.begin(), difficulties.end(), [](const StageDifficulty& a, const StageDifficulty& b) {
            return std::tie(a.level.bonus, a.level.index, a.index) < std::tie(b.level.bonus, b.level.index, b.index);
        });
        WriteJson(options.reportFile, ReportJson(difficulties));
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    double cpu = 0;
    // RUSAGE_CHILDREN covers just children that have ended and been waited for, which is why the
    // pool is gone by now. User time alone is summed.
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        cpu += static_cast<double>(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec / 1e6;
    }
    std::printf("time %.1f s on %d games at once, user CPU %.1f s (%.1f cores busy)\n", seconds, jobs, cpu,
                seconds > 0 ? cpu / seconds : 0.0);
    std::printf("solved %d of %d stages\n", solved, total);
    std::fflush(stdout);
    return solved == total && total > 0 ? 0 : 1;
}

// Reads the flags from left to right and stops at the first mistake, with error set. A later use
// of a flag replaces the earlier value, while stage names add up.
std::optional<SolveOptions> SolveOptions::Parse(int argc, char** argv, std::string& error) {
    SolveOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as it stands, even one that begins with a dash, and moves i past
        // it.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--all") {
            o.all = true;
        } else if (a == "--direct-cut") {
            o.directCut = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--known") {
            if (!value(o.knownDir)) return std::nullopt;
        } else if (a == "--out") {
            if (!value(o.outDir)) return std::nullopt;
        } else if (a == "--report") {
            if (!value(o.reportFile)) return std::nullopt;
        } else if (a == "--stage") {
            if (!value(o.stageFile)) return std::nullopt;
        } else if (a == "--jobs" || a == "--max-cuts") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // The test of *end catches text after the digits, as in 4x. An empty value parses as 0
            // and fails the lower bound.
            if (!end || *end || n < 1 || n > 1024) {
                error = a + " needs a positive number, not '" + v + "'";
                return std::nullopt;
            }
            (a == "--jobs" ? o.jobs : o.maxCuts) = static_cast<int>(n);
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown flag " + a;
            return std::nullopt;
        } else {
            o.templates.push_back(a);
        }
    }
    // --help is enough on its own; otherwise there must be something to solve.
    if (!o.help && !o.all && o.templates.empty() && o.stageFile.empty()) {
        error = "name a stage template or pass --all";
        return std::nullopt;
    }
    return o;
}

const char* SolveOptions::Usage() {
    return "usage: pincut-solve [--all] [TEMPLATE ...] [--stage FILE] [--known DIR] [--out DIR] [--report FILE]\n"
           "                    [--jobs N] [--max-cuts N]\n"
           "  Searches swipes in headless games until each stage clears, and proves every stage can be played.\n"
           "  TEMPLATE      a stage template (\"stages/normal/l00_s0.json\" or its file), solved in its level;\n"
           "                one in no level table (a test stage) is solved alone\n"
           "  --all         every stage of the normal and the bonus level table\n"
           "  --known DIR   try the solutions kept in DIR/stages first (e.g. assets/stages/solutions)\n"
           "  --out DIR     write DIR/stages/<stage>.json (entries counted from the frame the stage went\n"
           "                live, world points relative to the stage) and DIR/level<N>.json, DIR/bonus<N>.json\n"
           "                (whole levels from the title, for pincut --input); default: solutions\n"
           "  --stage FILE  solve this stage file alone, as a level of one stage, and print its plan swipe by\n"
           "                swipe (a file that does not load is an error naming the file and the field)\n"
           "  --report FILE write a JSON table of how hard each stage solved is: of the plans with as many\n"
           "                cuts as its solution, the share that clears it, and the widest timing window of\n"
           "                a winning plan (seconds over which one of its cuts may come and still win),\n"
           "                then each level's averages\n"
           "  --jobs N      games at once, each in a worker process (default: one per usable core)\n"
           "  --max-cuts N  longest sequence of cuts searched (default 3)\n"
           "  --direct-cut  the solver cuts the ropes under each swipe itself, not through the pointer\n"
           "                (for working on stages in a build without the cutter)\n"
           "  Prints one line per stage as its level is done, a progress line every 15 s of a long search,\n"
           "  and \"solved N of M stages\"; exits 1 when a stage is unsolved.\n";
}

}  // namespace solver
