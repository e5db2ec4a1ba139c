#pragma once
// This game's lifecycle: the title and game panels over the first stage at scene start, the
// level-clear panel at the end, a scene reload for the next level or the garage.
#include "framework/lifecycle/GameManager.h"

class ThisGameManager : public Vornik::GameManager {
  public:
    PLATFORM_COMPONENT_NAME(ThisGameManager)

    static constexpr const char* showGarageKey = "IsShowGarage";

    void OnStart() override;

    void PrepareGame() override;
    void StartGame() override;
    void LevelClear() override;
    void TransNextLevel() override;

    void TransGarageNow();
    // Debug controls.
    void Next();
    void DebugStageClear();
    void DebugPrevLevel();
};
