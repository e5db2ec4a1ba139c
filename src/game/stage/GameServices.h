#pragma once
// The stage flow's calls into the panels, the progress managers and the encrypted preferences,
// gathered in one place. Each forwards to the scene's manager; while a manager is not part of the
// build yet the call keeps its state here, so the flow can be played and tested on its own.
#include <string>

namespace GameServices {

// Values as PanelType numbers them.
enum class Panel : int {
    Title = 0,
    Game = 1,
    Continue = 2,
    LevelClear = 3,
    Shop = 4,
    NewSkinNotify = 5,
    ChestRoom = 6,
    BoxRoom = 7
};

void SwitchPanel(Panel panel);
void ShowPanel(Panel panel);
void HidePanel(Panel panel);

// The game panel's controls.
void UpdateRetryButtonState(bool isShow);
void OnRetryed(int retryCount);
void EraseUnnecessaryUI();
void SetLevelText(const std::string& text);
// The level-clear panel offers its claim button (bonus levels).
void SetShowClaimButton(bool show);

// Encrypted preferences.
bool LoadBool(const std::string& key, bool defaultValue);
void SaveBool(const std::string& key, bool value);
int LoadInt(const std::string& key, int defaultValue);
void SaveInt(const std::string& key, int value);

// Level and coins.
int CurrentLevel();
int ShownCurrentLevel();
void ChangeLevel(int level);
void EarnOnSilent(int amount);
void DecreaseTotalEarnMoney(int amount);
int TotalEarnMoney();

// What the stand-ins hold, for tests of the flow.
struct StandIn {
    bool retryButtonShown = false;
    bool skipButtonShown = false;
    bool claimButtonShown = false;
    std::string levelText;
    int totalEarnMoney = 0;
};
StandIn& StandInState();

}  // namespace GameServices
