/*
 * Runs one game: the engine owns the scene, the modules and the clock, and Frame moves them on
 * together. The clock advances first so that hooks read the new time, then come fixed steps,
 * updates, routines, drawing and destruction. A scene requested during a frame waits until all of
 * that is done, so its objects are not torn down in the middle of a hook.
 */
#include "platform/core/Engine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Fields.h"

namespace platform {
namespace {
thread_local Engine* current = nullptr;
constexpr int kMaxStepsPerFrame = 8;  // keeps a long frame from spiralling
}  // namespace

Engine::Engine(EngineConfig config) : config_(config), scene_(std::make_unique<Scene>()) {
    // Engines on one thread nest: each remembers the one before and puts it back when destroyed.
    // They must therefore be destroyed in reverse order, on the thread that made them.
    previous_ = current;
    current = this;
}

Engine::~Engine() {
    // Objects and their components go while the engine and its modules still exist.
    scene_.reset();
    // In order, forgetting each as it goes: a module's teardown may still look for the others.
    for (auto& m : modules_) {
        m.reset();
        // The table holds raw pointers and may name the module just destroyed. Later look-ups
        // search again and pass over the emptied slots, since CachedCast returns null for null.
        moduleByType_.clear();
    }
    modules_.clear();
    current = previous_;
}

Engine& Engine::Current() {
    if (!current) {
        std::fprintf(stderr, "pincut: no engine on this thread\n");
        std::abort();
    }
    return *current;
}

Engine* Engine::TryCurrent() { return current; }

void Engine::Frame(double realSeconds) {
    inFrame_ = true;
    clock_.unscaledDeltaTime = static_cast<float>(realSeconds);
    clock_.deltaTime = static_cast<float>(realSeconds * clock_.timeScale);
    clock_.time += realSeconds * clock_.timeScale;
    clock_.unscaledTime += realSeconds;
    ++clock_.frameCount;

    for (auto& m : modules_) m->OnFrameBegin();

    clock_.fixedAccumulator += realSeconds * clock_.timeScale;
    int steps = 0;
    // The small tolerance keeps rounding in the accumulator from delaying a step that is due. Time
    // left below one step carries over to the next frame.
    while (clock_.fixedAccumulator + 1e-9 >= Time::kFixedDeltaTime && steps < kMaxStepsPerFrame) {
        clock_.fixedAccumulator -= Time::kFixedDeltaTime;
        clock_.fixedTime += Time::kFixedDeltaTime;
        clock_.inFixedStep = true;
        scene_->FixedUpdate();
        for (auto& m : modules_) m->OnPhysicsStep(Time::kFixedDeltaTime);
        scene_->ResumePhysicsRoutines();
        clock_.inFixedStep = false;
        ++steps;
    }
    // At the limit the backlog is dropped: a frame worth 20 steps runs 8 and forgets the other 12,
    // so game physics falls behind instead of making the next frame long too.
    if (steps == kMaxStepsPerFrame) clock_.fixedAccumulator = 0;

    scene_->StartNewComponents();
    for (auto& m : modules_) m->OnBeforeUpdate();
    scene_->Update();
    scene_->RunRoutines();
    scene_->LateUpdate();
    for (auto& m : modules_) m->OnBeforeDraw();
    // Headless runs skip just OnDraw; the OnBeforeDraw hooks above still run.
    if (!config_.headless)
        for (auto& m : modules_) m->OnDraw();
    scene_->RunEndOfFrameRoutines();
    for (auto& m : modules_) m->OnFrameEnd();
    scene_->FlushDestroyed();
    inFrame_ = false;

    if (hasPendingScene_) {
        hasPendingScene_ = false;
        LoadSceneNow(pendingScene_);
    }
}

void Engine::LoadScene(const std::string& name) {
    if (!inFrame_) {
        LoadSceneNow(name);
        return;
    }
    // A second request in the same frame overwrites the first, so the last name wins.
    pendingScene_ = name;
    hasPendingScene_ = true;
}

void Engine::LoadSceneNow(const std::string& name) {
    scene_->Unload();
    for (auto& m : modules_) m->OnSceneUnload();
    sceneName_ = name;
    scene_->name_ = name;
    std::string file = "scenes/" + name + ".json";
    std::vector<SceneObject*> roots;
    try {
        Json j = Resources::ReadJson(file);
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
            throw LoadError(file, "objects", "a scene needs an \"objects\" array");
        for (size_t i = 0; i < j["objects"].size(); ++i) {
            auto t = Template::FromJson(j["objects"][i], file + "#objects[" + std::to_string(i) + "]");
            try {
                roots.push_back(InstantiateNode(t->root(), file, nullptr));
            } catch (const LoadError& e) {
                // An object that fails to instantiate is logged and skipped, and the loop goes on.
                // An error from reading the file or from Template::FromJson reaches the outer
                // handler and ends the loop, but roots already made are still activated below.
                Resources::LogLoadError(e);
            }
        }
    } catch (const LoadError& e) {
        Resources::LogLoadError(e);
    }
    // Every object exists before any creation hook runs, so managers can find each other.
    for (auto* r : roots) scene_->Activate(r);
    // Raised after a failed load as well, so listeners may find the scene empty or partly filled.
    sceneLoaded.Raise(name);
}

void Engine::NotifyDestroyed(SceneObject* obj) {
    for (auto& m : modules_) m->OnObjectDestroyed(obj);
}

}  // namespace platform
