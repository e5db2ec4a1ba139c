// Cost of resolving one swipe on a stage of five hanging balls: the quick sweep, the slab overlap
// and the split of every rope it crosses.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/cut/CutQuery.h"
#include "game/cut/RopeCut.h"
#include "game/rope/Ball.h"
#include "game/rope/Rope3D.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"

namespace {

struct FiveRopes {
    std::vector<Rope3D*> ropes;
    std::vector<Ball*> balls;
};

FiveRopes BuildStage() {
    FiveRopes s;
    auto ropeT = platform::Resources::Load<platform::Template>("templates/rope/rope3d.json");
    auto ballT = platform::Resources::Load<platform::Template>("stages/parts/ball.json");
    for (int i = 0; i < 5; ++i) {
        float x = -8.0f + 4.0f * static_cast<float>(i);
        auto* ball =
            platform::Instantiate(ballT, {x, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0))->GetComponent<Ball>();
        auto* rope =
            platform::Instantiate(ropeT, {x, 6.0f, 0.0f}, glm::quat(1, 0, 0, 0))->GetComponent<Rope3D>();
        rope->CreateNode(ball->gameObject());
        s.ropes.push_back(rope);
        s.balls.push_back(ball);
    }
    return s;
}

void Rehang(FiveRopes& s) {
    for (size_t i = 0; i < s.ropes.size(); ++i) {
        s.balls[i]->jointList.clear();
        s.ropes[i]->lastNode = s.ropes[i]->gameObject();
        s.ropes[i]->Reset();
        float x = -8.0f + 4.0f * static_cast<float>(i);
        s.balls[i]->transform().SetPosition({x, 0.0f, 0.0f});
        s.ropes[i]->CreateNode();
    }
}

void BM_CutFiveRopes(benchmark::State& state) {
    platform::Log::SetConsoleLevel(platform::Log::Level::Error);
    platform::Engine engine;
    FiveRopes stage = BuildStage();
    engine.Frame(1.0 / 60.0);
    // A horizontal swipe through the middle of all five ropes.
    const CutQuery q = CutQuery::FromLine({-11.0f, 3.0f}, {0.0f, 3.0f}, 0.0f, 22.0f);
    int cut = 0;
    for (auto _ : state) {
        cut = RopeCut::CutRopes(q);
        benchmark::DoNotOptimize(cut);
        state.PauseTiming();
        engine.Frame(1.0 / 60.0);  // the cut nodes go at the end of the frame
        Rehang(stage);
        engine.Frame(1.0 / 60.0);
        state.ResumeTiming();
    }
    if (cut != 5) state.SkipWithError("the swipe did not cut all five ropes");
    state.counters["ropes"] = cut;
}
BENCHMARK(BM_CutFiveRopes)->Unit(benchmark::kMicrosecond);

}  // namespace
