// Frames of the stages that reach the stage limits (assets/stages/test/limits_*.json), in the game
// scene with everything around them: managers, the pins' and ropes' components, visibility. The
// limits hold when a frame stays within 1/60 s of wall time; the run reports an error otherwise.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/EngineModules.h"
#include "game/GameSetup.h"
#include "game/stage/Stage.h"
#include "game/stage/StageLimits.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 300;  // five seconds of play: the ropes swing through, the heap falls

void BM_StageAtTheLimits(benchmark::State& state, const std::string& stagePath) {
    std::string folder = (std::filesystem::temp_directory_path() / "pincut-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    platform::DataFolder::SetPath(folder);
    auto stage = platform::Resources::Load<platform::Template>(stagePath);
    StageLimits::Check(*stage);  // the stage is one the game accepts
    double worst = 0.0, total = 0.0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<platform::Engine>();
        AddGameModules(*engine);
        GameSetup::Install(*engine);
        engine->LoadSceneNow(GameSetup::kSceneName);
        engine->Frame(kFrame);
        if (Stage* shipped = ThisStageManager::Get()->CurrentStage()) shipped->Delete(false);
        engine->Frame(kFrame);
        platform::SceneObject* obj = platform::Instantiate(stage, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        obj->GetComponent<Stage>()->Prepare();
        obj->GetComponent<Stage>()->OnSlided();
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            auto start = std::chrono::steady_clock::now();
            engine->Frame(kFrame);
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, seconds);
            total += seconds;
        }
        frames += kFrames;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["framesPerSecond"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["worstFrameMs"] = worst * 1000.0;
    if (frames > 0 && total / static_cast<double>(frames) > kFrame) {
        std::string error = "below 60 frames a second: " + std::to_string(total / static_cast<double>(frames) * 1000.0) +
                            " ms a frame";
        state.SkipWithError(error.c_str());
    }
    platform::PreferenceStore::Current().Flush();
    platform::DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(BM_StageAtTheLimits, ropes, std::string("stages/test/limits_ropes.json"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageAtTheLimits, pins, std::string("stages/test/limits_pins.json"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
