#pragma once
// What the executable needs to know of the game: the scene to start and the trace lines of a load.
#include <string>

namespace platform {
class Engine;
}

namespace GameSetup {

// The single scene of the game (assets/scenes/<name>.json).
inline constexpr const char* kSceneName = "game";

// Hooks the game into an engine before its first scene loads (trace lines of scene loads, ...).
void Install(platform::Engine& engine);

}  // namespace GameSetup
