/*
 * Registers the game's modules on an engine and gives the input module a way to turn world points
 * into screen points.
 */
#include "app/EngineModules.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

platform::Input* AddGameModules(platform::Engine& engine) {
    auto* input = engine.AddModule<platform::Input>();
    // Pointer scripts may name world points; they reach the screen through the main camera.
    input->SetWorldToScreen([](const glm::vec3& world) {
        // Looked up at each call, since RunGame adds the modules before a scene is loaded. While
        // there is no main camera, a world point lands on screen position (0, 0).
        platform::Camera* cam = platform::Camera::main();
        return cam ? glm::vec2(cam->WorldToScreenPoint(world)) : glm::vec2(0.0f);
    });
    engine.AddModule<platform::ui::EventSystem>();
    engine.GetOrAddModule<platform::Renderer>();
    engine.AddModule<platform::ui::UiSystem>();
    engine.AddModule<platform::Audio>();
    return input;
}
