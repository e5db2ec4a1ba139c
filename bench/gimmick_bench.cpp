// One simulated second of a stage whose gimmicks are busy, from the shipped templates: a cannon
// firing at a row of pins, a wooden crate broken by a falling ball (its planks flying), and a
// sliding platform. Compare with BM_StageSecondEngine, the same second with ropes and pins only.
#include <memory>

#include <benchmark/benchmark.h>

#include "game/gimmick/CannonObj.h"
#include "game/gimmick/WoodenBox.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

SceneObject* Place(const char* path, const glm::vec3& at, float rotationZ = 0.0f) {
    return Instantiate(Resources::Load<Template>(path), at, glm::quat(glm::radians(glm::vec3(0, 0, rotationZ))));
}

struct GimmickStage {
    CannonObj* cannon = nullptr;
    WoodenBox* crate = nullptr;
};

GimmickStage BuildGimmickStage() {
    GimmickStage s;
    SceneObject* floor = Place("templates/stage/block.json", {0, -11, 0});
    floor->transform().SetLocalScale({16, 1, 2});
    for (int i = 0; i < 6; ++i) Place("stages/parts/pin.json", {2.0f + 0.8f * static_cast<float>(i), -10.5f, 0});
    s.cannon = Place("templates/gimmick/cannon.json", {-6, -9.5f, 0}, -80)->GetComponent<CannonObj>();
    s.crate = Place("templates/gimmick/wooden_box.json", {-2, 2, 0})->GetComponent<WoodenBox>();
    Place("templates/gimmick/slider.json", {-6, 6, 0});
    // A ball thrown down on the crate, fast enough to break it in the first tenth of a second.
    SceneObject* ball = CreateObject("Ball");
    ball->SetTag("StageObject");
    ball->SetLayer(Layers::NameToLayer("StageObject"));
    ball->transform().SetPosition({-2, 4.2f, 0});
    ball->AddComponent<Rigidbody>()->SetVelocity({0, -9, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.9f);
    return s;
}

void BM_StageSecondGimmicks(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        GimmickStage stage = BuildGimmickStage();
        engine->Frame(0);  // starts the components
        PhysicsWorld::Get().Sync();
        stage.cannon->Active();
        state.ResumeTiming();
        for (int f = 0; f < 60; ++f) engine->Frame(1.0 / 60.0);
        state.PauseTiming();
        state.counters["shots"] = stage.cannon->ShotCount();
        state.counters["crateBroken"] = stage.crate->IsBroken() ? 1 : 0;
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageSecondGimmicks)->Unit(benchmark::kMillisecond);

}  // namespace
