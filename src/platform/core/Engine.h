#pragma once
// The engine of the current thread: scene, clock, modules and the frame loop.
// Each thread may run its own engine (the stage solver runs several headless games at once).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CachedCast.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace platform {

struct EngineConfig {
    bool headless = true;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this thread; aborts with a clear message when none exists.
    static Engine& Current();
    static Engine* TryCurrent();

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    Scene& scene() { return *scene_; }

    // Modules take part in the frame in the order they were added.
    template <class M, class... A>
    M* AddModule(A&&... args) {
        auto m = std::make_unique<M>(std::forward<A>(args)...);
        M* raw = m.get();
        modules_.push_back(std::move(m));
        moduleByType_.clear();  // a type found missing may be here now
        return raw;
    }
    template <class M>
    M* GetModule() const {
        // Modules are never removed, so what a type found stays found until a module is added.
        const auto index = static_cast<size_t>(TypeIndex<M>());
        if (index < moduleByType_.size() && moduleByType_[index].looked) return static_cast<M*>(moduleByType_[index].module);
        M* found = nullptr;
        for (auto& m : modules_)
            if (auto* t = CachedCast<M>(m.get())) {
                found = t;
                break;
            }
        if (moduleByType_.size() <= index) moduleByType_.resize(index + 1);
        moduleByType_[index] = {found, true};
        return found;
    }
    template <class M>
    M* GetOrAddModule() {
        if (auto* m = GetModule<M>()) return m;
        return AddModule<M>();
    }
    const std::vector<std::unique_ptr<EngineModule>>& modules() const { return modules_; }

    // One frame of `realSeconds` of real time (1/60 s in a headless run).
    void Frame(double realSeconds);

    // Scene loading. LoadScene is carried out at the end of the current frame (or at once when
    // called outside a frame). The scene file is assets/scenes/<name>.json.
    void LoadScene(const std::string& name);
    const std::string& activeSceneName() const { return sceneName_; }
    void LoadSceneNow(const std::string& name);
    Event<const std::string&> sceneLoaded;

    // Quit request from the game or the window.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Clock state (read through platform::Time).
    struct Clock {
        double time = 0, unscaledTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0;
        float timeScale = 1.0f;
        long frameCount = 0;
        int targetFrameRate = 60;
        bool inFixedStep = false;
        double fixedAccumulator = 0;
        double fixedTime = 0;
    };
    Clock& clock() { return clock_; }
    bool inFrame() const { return inFrame_; }

    void NotifyDestroyed(SceneObject* obj);

private:
    EngineConfig config_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    // GetModule's answers by TypeIndex (the module as the type asked for it, or none).
    struct FoundModule {
        void* module = nullptr;
        bool looked = false;
    };
    mutable std::vector<FoundModule> moduleByType_;
    Clock clock_;
    std::string sceneName_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;
};

// Shorthands for the active scene of the current engine.
inline Scene& ActiveScene() { return Engine::Current().scene(); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return ActiveScene().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return ActiveScene().FindObjectsOfType<T>(includeInactive);
}

}  // namespace platform
