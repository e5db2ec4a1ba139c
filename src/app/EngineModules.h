#pragma once
// The engine modules of every game run (window, headless and the solver's), in frame order:
// input first, then the UI's touch routing, drawing, the canvases and sound.
namespace platform {
class Engine;
class Input;
}  // namespace platform

// Adds them to `engine` and returns its input module.
platform::Input* AddGameModules(platform::Engine& engine);
