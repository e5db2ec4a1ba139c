// Cost of the engine's frame loop itself.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace {
class Spinner : public platform::Component {
public:
    PLATFORM_COMPONENT_NAME(Spinner)
    float angle = 0;
    void OnUpdate() override {
        angle += 90.0f * platform::Time::DeltaTime();
        transform().SetLocalEulerAngles({0, 0, angle});
    }
};
}  // namespace

// One frame with 1,000 objects whose component has a per-frame hook.
static void BM_Frame1000Objects(benchmark::State& state) {
    platform::Engine engine;
    for (int i = 0; i < 1000; ++i) platform::CreateObject("o")->AddComponent<Spinner>();
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_Frame1000Objects);
