/*
 * Plays one run of the game, from parsed options to an exit status. Setup goes from process-wide
 * settings through window, engine, trace and input to stored progress, and only then loads the
 * first scene, so that scene finds what the options stored. The loop then pumps the window, steps
 * the engine, checks the trace for write errors, and saves and presents the picture. The trace
 * listener shares two local variables with the loop, which is how an awaited event ends the run.
 */
#include "app/GameRunner.h"

#include "app/EngineModules.h"
#include "app/FrameStats.h"

#include <cstdio>
#include <memory>

#include "framework/manager/LevelManager.h"
#include "framework/manager/MoneyManager.h"
#include "game/GameSetup.h"
#include "game/stage/StageLimits.h"
#include "game/stage/ThisStageManager.h"
#include "sdk/ads/AdManager.h"
#include "sdk/storage/RuntimeInitializer.h"
#include "sdk/storage/UserDataManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/device/ApplicationEvents.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/device/DeviceRegion.h"
#include "platform/services/AnalyticsEventLog.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Window.h"

namespace {
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

// "shot.png" and frame 42 give "shot-000042.png".
std::string NumberedScreenshot(const std::string& file, long frame) {
    // The last dot starts the extension; a name without one gets the number at its end. Six digits
    // with leading zeros keep the files in frame order when sorted by name, up to frame 999999.
    auto dot = file.rfind('.');
    std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : file.substr(dot);
    char number[16];
    std::snprintf(number, sizeof number, "-%06ld", frame);
    return stem + number + ext;
}

// A headless run keeps its own time: the calendar moves with its frames from the moment it
// started, so a scripted run meets the same advert timings however fast the machine plays it.
void FollowEngineClock() {
    auto start = Mabble::LocalDateTime::Now();
    auto clock = [start] {
        // The cast drops fractions, so the calendar moves in whole seconds: an unscaled time of
        // 1.5 gives the start plus 1 second.
        auto elapsed = std::chrono::seconds(static_cast<long long>(platform::Time::UnscaledTime()));
        return Mabble::LocalDateTime(start.time() + elapsed);
    };
    // Both managers get a clock with the same captured start, so they agree on the time.
    Mabble::UserDataManager::Instance().now = clock;
    Mabble::AdManager::Instance().now = clock;
}
}  // namespace

// Returns 2 when the run cannot be set up or its trace could not be written, 1 when a screenshot
// failed, and 0 otherwise.
int RunGame(const CommandLine& options) {
    FrameStats stats(FrameStats::Clock::now());
    if (!options.dataDir.empty()) platform::DataFolder::SetPath(options.dataDir);
    platform::AnalyticsEventLog::SetCollectorAddress(options.analyticsUrl);
    platform::RemoteConfigService::SetAddress(options.remoteConfigUrl);
    if (options.region) platform::SetDeviceRegionOverride(*options.region);

    std::unique_ptr<platform::Window> window;
    if (!options.headless) {
        platform::WindowOptions wo;
        wo.logicalWidth = options.width;
        wo.logicalHeight = options.height;
        std::string error;
        window = platform::Window::Open(wo, error);
        if (!window) {
            std::fprintf(stderr, "pincut: cannot open a window (%s).\nRun with --headless where there is no display.\n",
                         error.c_str());
            return 2;
        }
    } else if (!options.screenshotFile.empty()) {
        std::fprintf(stderr, "pincut: --screenshot needs a window run (headless runs draw nothing)\n");
        return 2;
    }

    platform::EngineConfig config;
    config.headless = options.headless;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    // Declared after the window and therefore destroyed before it, so the window still exists
    // while the engine and the renderer attached to it are torn down.
    platform::Engine engine(config);

    if (!options.traceFile.empty() && !platform::Trace::Open(options.traceFile)) {
        std::fprintf(stderr, "pincut: cannot write the trace file '%s'\n", options.traceFile.c_str());
        return 2;
    }
    int seen = 0;
    bool stop = false;
    if (!options.exitOnEvent.empty())
        platform::Trace::SetListener([&](const nlohmann::json& line) {
            // The order of the tests does the counting: `seen` goes up only for lines of the
            // wanted event, and no longer once `stop` is set. With a count of 3 the first two
            // matches return here and the third goes on.
            if (stop || line.value("event", "") != options.exitOnEvent || ++seen < options.exitOnCount) return;
            stop = true;
            platform::Trace::Close();  // the trace ends with the line asked for
        });

    platform::Input* input = AddGameModules(engine);
    if (!options.inputFile.empty()) {
        try {
            input->PlayScript(platform::PointerScript::LoadFile(options.inputFile));
        } catch (const platform::LoadError& e) {
            std::fprintf(stderr, "pincut: %s\n", e.what());
            return 2;
        }
    }
    if (window) {
        window->AttachRenderer(engine.GetModule<platform::Renderer>());
        // The window keeps the callback, so a plain pointer back to it is enough; ownership stays
        // with the unique_ptr.
        platform::Window* w = window.get();
        window->SetPointerCallback([input, w](platform::TouchPhase phase, glm::vec2 screen) {
            input->Feed(phase, screen,
                        w->pointerFromMouse() ? platform::PointerSource::Mouse : platform::PointerSource::Touch);
        });
    }

    // As changing the level does: stored before the first scene reads it.
    if (options.level) Vornik::LevelManager::StoreLevel(*options.level);
    if (!options.stage.empty()) {
        // A stage that cannot be played is refused before the game starts.
        try {
            auto stage = platform::Resources::Load<platform::Template>(options.stage);
            platform::CheckBuilds(*stage);
            StageLimits::Check(*stage);
        } catch (const platform::LoadError& e) {
            std::fprintf(stderr, "pincut: --stage: %s\n", e.what());
            return 2;
        }
    }
    // Called on all runs that get this far, with an empty path when --stage was not given.
    ThisStageManager::PlayOnlyStage(options.stage);
    if (options.bonus) ThisStageManager::StoreBonusLevel(*options.bonus);

    GameSetup::Install(engine);
    platform::ApplicationEvents::SetOrientationFromSize(options.width, options.height);
    Mabble::RuntimeInitializer::InitializeBeforeSceneLoad();
    // In place before the scene loads, so the first scene already runs on the frame-driven clock.
    if (options.headless) FollowEngineClock();
    if (options.coins) {
        // As a payout would: banked in the coin account the money manager reads.
        auto& user = Mabble::UserDataManager::Instance();
        // The coin account has to exist at this point, since the result of the lookup is
        // dereferenced.
        user.EarnVirtualCoin(*user.GetVirtualCoin(Vornik::MoneyManager::Key), *options.coins);
    }
    engine.LoadSceneNow(GameSetup::kSceneName);

    // Scripted window runs step like headless ones, so a script plays the same in both.
    const bool fixedSteps = options.headless || !options.inputFile.empty() || !options.screenshotFile.empty();
    platform::FramePacer pacer;
    int status = 0;
    // Frames count from 1, as --at does. The listener can set `stop` in the middle of
    // engine.Frame; that frame is still finished, and the loop ends at the next test.
    for (long frame = 1; !stop && !engine.quitRequested(); ++frame) {
        if (options.frames >= 0 && frame > options.frames) break;
        double seconds = kHeadlessFrameSeconds;
        if (window) {
            window->PumpEvents();
            // Tick is called with fixed steps too, but its measured time is then ignored and the
            // game advances 1/60 s. Headless runs skip it and go as fast as the machine allows.
            double real = pacer.Tick(platform::Time::TargetFrameRate());
            if (!fixedSteps) seconds = real;
        }
        // The timing encloses engine.Frame alone, so event pumping, pacing, screenshots and
        // presenting stay out of the figures.
        if (options.frameStats) stats.BeginFrame();
        engine.Frame(seconds);
        if (options.frameStats) stats.EndFrame();
        // Leaves at once; the status for a lost trace is set after the loop.
        if (!platform::Trace::WriteError().empty()) break;
        if (window) {
            // With --at 30 and --screenshot-every 10 the frames saved are 30, 40, 50 and so on.
            // The comparison with screenshotAt is needed because frame 20 would also divide
            // evenly: (20 - 30) % 10 is 0.
            const bool again = options.screenshotEvery > 0 && frame > options.screenshotAt &&
                               (frame - options.screenshotAt) % options.screenshotEvery == 0;
            if (frame == options.screenshotAt || again) {
                std::string file = options.screenshotFile;
                if (options.screenshotEvery > 0) file = NumberedScreenshot(file, frame);
                std::string err = window->SaveScreenshot(file);
                // A failed save does not end the run; later frames are still played and only the
                // exit status records it.
                if (!err.empty()) {
                    std::fprintf(stderr, "pincut: screenshot failed: %s\n", err.c_str());
                    status = 1;
                }
            }
            window->Present();
        }
    }
    if (!platform::Trace::WriteError().empty()) status = 2;  // a run whose trace is lost tells its caller nothing
    platform::PreferenceStore::Current().Flush();
    // Counts a frame as 1/60 s of game time, which is the step of the fixed-step runs.
    if (options.frameStats) std::printf("%s\n", stats.Summary(kHeadlessFrameSeconds).c_str());
    // The listener refers to local variables of this function, so it must be gone before they are.
    platform::Trace::SetListener(nullptr);
    platform::Trace::Close();
    return status;
}
