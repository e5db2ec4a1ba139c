#pragma once
// The stage flow's calls into the panels, the progress managers and the encrypted preferences,
// gathered in one place: each reaches the scene's manager through its Instance.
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
// The level-clear panel offers its claim button (bonus levels). Kept here until that panel reads it.
void SetShowClaimButton(bool show);
bool ShowClaimButton();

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

}  // namespace GameServices
