/*
 * Runs a game engine without a display on a temporary data folder, feeding it pointer input from a
 * script and stepping it one frame at a time. The constructor prepares the folder and level before
 * it creates the engine, then adds the modules, the script and the trace listener before the scene
 * loads. RunUntil steps frames while that listener counts matching trace events. Optional timing
 * modules share one StepTimer, whose total physicsTime reports.
 */
#include "GameSession.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/EngineModules.h"
#include "framework/manager/LevelManager.h"
#include "game/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/PointerScript.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

namespace bench {

namespace {
// The physics steps are timed in this thread's CPU time, which a loaded machine does not inflate.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        // Seconds are widened to 64 bits before scaling: 2 s and 5 ns give 2000000005.
        return time_point(duration(std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

// Two modules around the physics world: modules step in the order they were added.
class StepStart : public platform::EngineModule {
  public:
    explicit StepStart(Clock::time_point& start) : start_(start) {}
    const char* ModuleName() const override { return "bench step start"; }
    void OnPhysicsStep(float) override { start_ = Clock::now(); }

  private:
    Clock::time_point& start_;
};
class StepEnd : public platform::EngineModule {
  public:
    StepEnd(Clock::time_point& start, Clock::duration& total) : start_(start), total_(total) {}
    const char* ModuleName() const override { return "bench step end"; }
    // Adds the span since StepStart's latest reading, so several physics steps within one frame
    // all accumulate.
    void OnPhysicsStep(float) override { total_ += Clock::now() - start_; }

  private:
    Clock::time_point& start_;
    Clock::duration& total_;
};
}  // namespace

// The timing modules hold references into this, so it has to outlive the engine.
struct GameSession::StepTimer {
    Clock::time_point start;
    Clock::duration total{0};
};

std::filesystem::path FreshFolder() {
    platform::Log::SetConsoleLevel(platform::Log::Level::Error);
    std::string pattern = (std::filesystem::temp_directory_path() / "pincut-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the mutable string, and returns null on failure.
    const char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    return made;
}

GameSession::GameSession(int level, const std::string& script, bool timePhysics) : dataDir_(FreshFolder()) {
    platform::DataFolder::SetPath(dataDir_);
    Vornik::LevelManager::StoreLevel(level);
    engine_ = std::make_unique<platform::Engine>();
    platform::Input* input = AddGameModules(*engine_);
    if (timePhysics) {
        timer_ = std::make_shared<StepTimer>();
        engine_->AddModule<StepStart>(timer_->start);
        // Stays between the two adds: the measured span covers only modules that step after
        // StepStart and before StepEnd.
        platform::PhysicsWorld::Get();
        engine_->AddModule<StepEnd>(timer_->start, timer_->total);
    }
    nlohmann::json entries =
        script.empty() ? nlohmann::json::parse(R"([{"frame": 3, "phase": "down", "x": 540, "y": 120},
                                                   {"frame": 4, "phase": "up"}])")
                       : platform::Resources::ReadJson(script);
    input->PlayScript(platform::PointerScript::FromJson(entries, script.empty() ? "title tap" : script));
    platform::Trace::SetListener([this](const nlohmann::json& line) {
        if (line.value("event", "") == waitedEvent_) ++seen_;
    });
    GameSetup::Install(*engine_);
    engine_->LoadSceneNow(GameSetup::kSceneName);
}

GameSession::~GameSession() {
    // The listener captures this, so it goes before anything else is torn down.
    platform::Trace::SetListener(nullptr);
    // Reset by hand because members die in reverse order, which would free timer_ before the
    // engine.
    engine_.reset();
    platform::PreferenceStore::Current().Flush();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void GameSession::Frame() {
    engine_->Frame(1.0 / 60.0);
    ++frames_;
}

// Events traced before the call don't count, as seen_ restarts at zero. The count is checked
// between frames, so the frame that reaches it still finishes.
bool GameSession::RunUntil(const std::string& event, int count, int maxFrames) {
    waitedEvent_ = event;
    seen_ = 0;
    for (int f = 0; f < maxFrames && seen_ < count; ++f) Frame();
    waitedEvent_.clear();
    return seen_ >= count;
}

// A running total since construction, so callers subtract an earlier reading; zero when timing is
// off.
std::chrono::nanoseconds GameSession::physicsTime() const {
    return timer_ ? std::chrono::duration_cast<std::chrono::nanoseconds>(timer_->total) : std::chrono::nanoseconds(0);
}

}  // namespace bench
