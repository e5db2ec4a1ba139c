#include "game/GameSetup.h"

#include "game/stage/GameServices.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"

namespace GameSetup {

void Install(platform::Engine& engine) {
    // Every manager has read the store by now; the first stage is built in the start hooks after this.
    engine.sceneLoaded.Add([](const std::string&) {
        platform::Trace::Write("scene_loaded",
                               {{"level", GameServices::CurrentLevel()},
                                {"bonus", GameServices::LoadBool(ThisStageManager::IsBonusStageKey, false)}});
    });
}

}  // namespace GameSetup
