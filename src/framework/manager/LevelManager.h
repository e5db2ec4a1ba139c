#pragma once
// The player's 0-based level number, kept in the encrypted preferences under "CurrentLevel".
// Every level is one load of the scene, so the number is read again at each scene start.
#include <string_view>

#include "framework/core/SingletonComponent.h"
#include "platform/core/Event.h"

namespace Vornik {

class LevelManager : public SingletonComponent<LevelManager> {
  public:
    PLATFORM_COMPONENT_NAME(LevelManager)

    static constexpr std::string_view Key = "CurrentLevel";
    // The last level Increase() reaches: the number shown to the player stops at 999.
    static constexpr int maxLevel = 998;

    void OnCreate() override;

    // Reads the stored level (0 for a new player).
    void Init();

    int CurrentLevel() const { return currentLevel; }
    int NextLevel() const { return currentLevel + 1; }
    // The number the player sees.
    int ShownCurrentLevel() const { return currentLevel + 1; }
    int CurrentAddScore() const { return currentLevel + 1 < 999 ? currentLevel + 1 : 999; }

    // One level on, and stored; nothing at the last level.
    void Increase();
    // Stores the current level.
    void ResistLevel();
    // Stores `level` as it is and reloads the scene through the game manager's Retry().
    void ChangeLevel(int level);
    // Moves the level's progress gauge to `rate` (0..1) in 0.25 s.
    void UpdateProgress(float rate);

    // Writes a level number to the store without a scene (the --level start option).
    static void StoreLevel(int level);

    // The level gauge of the scene listens here: (rate, duration).
    platform::Event<float, float> onUpdateProgress;

  private:
    int currentLevel = 0;
};

}  // namespace Vornik
