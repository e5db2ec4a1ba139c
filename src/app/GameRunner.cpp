#include "app/GameRunner.h"

#include <cstdio>

#include "game/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

int RunGame(const CommandLine& options) {
    if (!options.headless) {
        std::fprintf(stderr, "pincut: window runs need a display and the renderer; use --headless\n");
        return 2;
    }
    if (!options.dataDir.empty()) platform::DataFolder::SetPath(options.dataDir);

    platform::EngineConfig config;
    config.headless = options.headless;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    platform::Engine engine(config);

    if (!options.traceFile.empty() && !platform::Trace::Open(options.traceFile)) {
        std::fprintf(stderr, "pincut: cannot write the trace file '%s'\n", options.traceFile.c_str());
        return 2;
    }
    int seen = 0;
    bool stop = false;
    if (!options.exitOnEvent.empty())
        platform::Trace::SetListener([&](const nlohmann::json& line) {
            if (line.value("event", "") == options.exitOnEvent && ++seen >= options.exitOnCount) stop = true;
        });

    auto* input = engine.AddModule<platform::Input>();
    if (!options.inputFile.empty()) {
        try {
            input->PlayScript(platform::PointerScript::LoadFile(options.inputFile));
        } catch (const platform::LoadError& e) {
            std::fprintf(stderr, "pincut: %s\n", e.what());
            return 2;
        }
    }

    GameSetup::Install(engine);
    engine.LoadSceneNow(GameSetup::kSceneName);

    const double frameSeconds = 1.0 / 60.0;
    for (long frame = 0; !stop && !engine.quitRequested(); ++frame) {
        if (options.frames >= 0 && frame >= options.frames) break;
        engine.Frame(frameSeconds);
    }
    platform::PreferenceStore::Current().Flush();
    platform::Trace::SetListener(nullptr);
    platform::Trace::Close();
    return 0;
}
