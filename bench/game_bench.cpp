// The whole game frame as a headless run meets it, against the physics step of the same scene; the
// cost of building a stage, of loading the game scene and of solving a stage from nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "game/GameSetup.h"

namespace {

// The frame benchmarks play the first stage of level 8 with its kept solution, from the frame it
// goes live to its clear: the cut, the swing and the pins falling. BM_StageBuild builds the heaviest
// shipped stage (the most objects from its template).
constexpr int kFrameLevel = 8;
constexpr const char* kFrameSolution = "stages/solutions/level8.json";
constexpr const char* kHeaviestStage = "stages/normal/l08_s0.json";

// One iteration: a fresh game up to the stage going live (not timed), then the stage to its clear.
// Returns the frames played and the CPU time of the play, and of its physics steps alone (compare
// the CPU column of BM_GameFrameStage with BM_GameFramePhysicsOnly on a loaded machine).
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct StagePlay {
    long frames = 0;
    double seconds = 0, physicsSeconds = 0;
};
// The timed play, kept out of line so a profiler can count just it (valgrind --tool=callgrind
// --toggle-collect='*PlayToClear*' build/pincut-bench --benchmark_filter=BM_GameFrameStage).
[[gnu::noinline]] bool PlayToClear(bench::GameSession& session) {
    return session.RunUntil("stage_clear");
}

StagePlay PlayStage(benchmark::State& state) {
    state.PauseTiming();
    bench::GameSession session(kFrameLevel, kFrameSolution, true);
    if (!session.RunUntil("stage_live")) state.SkipWithError("the stage did not go live");
    const long before = session.frames();
    const auto physicsBefore = session.physicsTime();
    const double start = ThreadSeconds();
    state.ResumeTiming();
    const bool cleared = PlayToClear(session);
    state.PauseTiming();
    StagePlay play;
    play.seconds = ThreadSeconds() - start;
    play.physicsSeconds = std::chrono::duration<double>(session.physicsTime() - physicsBefore).count();
    play.frames = session.frames() - before;
    if (!cleared) state.SkipWithError("the kept solution did not clear the stage");
    return play;
}

// Every module of a headless run: input, physics, game components, routines, visibility and UI.
void BM_GameFrameStage(benchmark::State& state) {
    StagePlay play;
    for (auto _ : state) {
        play = PlayStage(state);  // returns with the timing paused (the session goes untimed)
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(play.frames);
    state.counters["us_per_frame"] = 1e6 * play.seconds / static_cast<double>(play.frames);
}
BENCHMARK(BM_GameFrameStage)->Unit(benchmark::kMillisecond)->Iterations(8);

// The same frames' physics world steps alone (with their contact hooks).
void BM_GameFramePhysicsOnly(benchmark::State& state) {
    StagePlay play;
    for (auto _ : state) {
        play = PlayStage(state);
        state.SetIterationTime(play.physicsSeconds);
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(play.frames);
    state.counters["us_per_frame"] = 1e6 * play.physicsSeconds / static_cast<double>(play.frames);
}
BENCHMARK(BM_GameFramePhysicsOnly)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// Instantiating the heaviest stage in the game scene (its template read before), as the stage
// manager builds the next stage; the stage is destroyed again between iterations.
void BM_StageBuild(benchmark::State& state) {
    bench::GameSession session(0);
    session.RunUntil("stage_live");
    auto stage = platform::Resources::Load<platform::Template>(kHeaviestStage);
    size_t before = session.engine().scene().ObjectCount(), built = 0;
    for (auto _ : state) {
        platform::SceneObject* obj = platform::Instantiate(stage, {60.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        state.PauseTiming();
        if (!obj) {
            state.SkipWithError("the stage did not build");
            break;
        }
        built = session.engine().scene().ObjectCount() - before;
        platform::Destroy(obj);
        session.Frame();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(built);
}
BENCHMARK(BM_StageBuild)->Unit(benchmark::kMicrosecond);

// Loading the game scene again (the retry and next-level path), first load excluded.
void BM_SceneLoad(benchmark::State& state) {
    bench::GameSession session(0);
    session.Frame();
    for (auto _ : state) session.engine().LoadSceneNow(GameSetup::kSceneName);
    state.counters["objects"] = static_cast<double>(session.engine().scene().ObjectCount());
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

std::filesystem::path BesideThisProgram(const char* name) {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return name;
    buf[n] = 0;
    return std::filesystem::path(buf).parent_path() / name;
}

// Solving one shipped stage from nothing (no kept solutions), as `pincut-solve` does it.
void BM_SolverStage(benchmark::State& state) {
    const auto solver = BesideThisProgram("pincut-solve");
    const auto out = bench::FreshFolder();
    const std::string command = solver.string() + " stages/normal/l00_s0.json --out " + (out / "solutions").string() +
                                " >" + (out / "log.txt").string() + " 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("pincut-solve failed: " + command).c_str());
            break;
        }
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
}
BENCHMARK(BM_SolverStage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
