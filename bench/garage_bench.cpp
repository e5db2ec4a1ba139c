// One frame of the garage's ball page with every tile's live preview turning: the previews' scene
// update, their visibility to the page cameras and the UI draw list (a headless run draws no pixels).
#include <benchmark/benchmark.h>

#include "GameSession.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/skin/CarItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace {

void BM_GaragePreviews(benchmark::State& state) {
    bench::GameSession session(1);
    session.Frame();
    Vornik::PanelSwitcher::Instance()->SwitchEvent(Vornik::PanelType::Shop);
    for (int i = 0; i < 3; ++i) session.Frame();
    for (auto _ : state) session.Frame();
    int previews = 0;
    for (CarItem* item : session.engine().scene().FindObjectsOfType<CarItem>(false))
        if (item->Preview()) ++previews;
    state.counters["previews"] = previews;
}
BENCHMARK(BM_GaragePreviews)->Unit(benchmark::kMicrosecond);

}  // namespace
