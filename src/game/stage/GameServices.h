#pragma once
// The stage flow's calls into the panels, the progress managers and the encrypted preferences,
// gathered in one place: each reaches the scene's manager through its Instance.
#include <string>

namespace GameServices {

// The game panel's controls.
void UpdateRetryButtonState(bool isShow);
void OnRetryed(int retryCount);
void EraseUnnecessaryUI();
void SetLevelText(const std::string& text);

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
