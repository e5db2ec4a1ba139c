#include "game/GameSetup.h"

#include "platform/core/Engine.h"
#include "platform/core/Trace.h"

namespace GameSetup {

void Install(platform::Engine& engine) {
    engine.sceneLoaded.Add([](const std::string&) {
        platform::Trace::Write("scene_loaded", {{"level", 0}, {"bonus", false}});
    });
}

}  // namespace GameSetup
