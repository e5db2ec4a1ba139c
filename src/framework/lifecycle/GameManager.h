#pragma once
// The game's lifecycle: prepare, start, game over, retry, continue, level clear, next level, and the
// scene reload behind a short fade. A concrete game overrides the hooks; a hook it leaves alone logs
// an error naming the object.
#include "framework/core/SingletonComponent.h"
#include "platform/core/Event.h"

namespace Vornik {

class GameManager : public SingletonComponent<GameManager> {
  public:
    PLATFORM_COMPONENT_NAME(GameManager)

    void OnCreate() override;

    virtual void PrepareGame();
    virtual void StartGame();
    virtual void GameOver();
    virtual void Retry();
    virtual void Continue();
    virtual void LevelClear();
    virtual void TransNextLevel();

    // Fades to black in 0.2 s, then loads the active scene again.
    void LoadScene();

    bool IsContinued() const { return continuedCount > 0; }

    int continuedCount = 0;
    platform::Event<> OnGoal;

  protected:
    void NotOverridden(const char* text);

    // The scene's panel switcher, cached at creation.
    platform::Ref<platform::Component> panelSwitcher;
};

}  // namespace Vornik
