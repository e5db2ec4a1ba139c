/*
 * Supplies the fallback for the lifecycle hooks, which log an error through NotOverridden, and the
 * scene reload that restarts the game. Retry is the one hook that also acts, by calling LoadScene.
 */
#include "framework/lifecycle/GameManager.h"

#include "framework/core/FadeManager.h"
#include "framework/core/GameStructure.h"
#include "framework/panel/PanelSwitcher.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace Vornik {

PLATFORM_COMPONENT(GameManager)

void GameManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Manager);
    platform::Time::SetTargetFrameRate(60);
    panelSwitcher = PanelSwitcher::Instance();
    // IsContinued() stays false until a game raises this count; nothing in this class does.
    continuedCount = 0;
}

void GameManager::NotOverridden(const char* text) {
    platform::Log::Error(text + gameObject()->name());
}

void GameManager::PrepareGame() {
    NotOverridden("don't override PrepareGame() in ");
}
void GameManager::StartGame() {
    NotOverridden("don't override StageGame() in ");
}
void GameManager::GameOver() {
    NotOverridden("don't override GameOver() in ");
}
void GameManager::Continue() {
    NotOverridden("don't override Continue() in ");
}
void GameManager::LevelClear() {
    NotOverridden("don't override LevelClear() in ");
}
void GameManager::TransNextLevel() {
    NotOverridden("don't override TransNextLevel() in ");
}

void GameManager::Retry() {
    // An override that wants the restart without the logged error should call LoadScene() itself
    // and not this version.
    NotOverridden("don't override Retry() in ");
    LoadScene();
}

void GameManager::LoadScene() {
    FadeManager* fade = FadeManager::Instance();
    // The scene name is read when the reload runs and not when the fade starts, so the scene
    // active at that moment is the one loaded.
    auto reload = [] {
        platform::Engine& engine = platform::Engine::Current();
        engine.LoadScene(engine.activeSceneName());
    };
    if (fade)
        fade->FadeOut(glm::vec4(0, 0, 0, 1), 0.2f, reload);
    else
        reload();
}

}  // namespace Vornik
