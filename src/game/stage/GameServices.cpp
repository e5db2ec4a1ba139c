/*
 * Forwards calls to the game panel, the level and money managers and the encrypted preferences.
 * Nothing is cached: each panel, level or coin call looks its target up again, and if that is
 * missing, a command does nothing and a query falls back to 0 for the level and the coins. The
 * preference functions need no manager.
 */
#include "game/stage/GameServices.h"

#include "framework/manager/LevelManager.h"
#include "framework/manager/MoneyManager.h"
#include "framework/panel/GamePanel.h"
#include "framework/panel/PanelSwitcher.h"
#include "sdk/storage/SecurePrefs.h"

namespace GameServices {

namespace {
Vornik::PanelSwitcher* Switcher() {
    return Vornik::PanelSwitcher::Instance();
}

Vornik::GamePanel* TheGamePanel() {
    auto* switcher = Switcher();
    // Gives null without a switcher, so callers test this one result instead of checking the
    // switcher too.
    return switcher ? switcher->GetPanel<Vornik::GamePanel>(Vornik::PanelType::Game) : nullptr;
}
}  // namespace

void UpdateRetryButtonState(bool isShow) {
    if (auto* panel = TheGamePanel()) panel->UpdateRetryButtonState(isShow);
}

void OnRetryed(int retryCount) {
    if (auto* panel = TheGamePanel()) panel->OnRetryed(retryCount);
}

void EraseUnnecessaryUI() {
    if (auto* panel = TheGamePanel()) panel->EraseUnnecessaryUI();
}

void SetLevelText(const std::string& text) {
    // The second test reads levelText only after the first has found a panel; a panel without a
    // text is passed over.
    if (auto* panel = TheGamePanel(); panel && panel->levelText) panel->levelText->UpdateText(text);
}

bool LoadBool(const std::string& key, bool defaultValue) {
    return Mabble::SecurePrefs::LoadEncryptedBool(key, defaultValue);
}

void SaveBool(const std::string& key, bool value) {
    Mabble::SecurePrefs::SaveEncryptedBool(key, value);
}

int LoadInt(const std::string& key, int defaultValue) {
    return Mabble::SecurePrefs::LoadEncryptedInt(key, defaultValue);
}

void SaveInt(const std::string& key, int value) {
    Mabble::SecurePrefs::SaveEncryptedInt(key, value);
}

int CurrentLevel() {
    auto* levels = Vornik::LevelManager::Instance();
    // Without a level manager this gives 0, which ShownCurrentLevel turns into 1.
    return levels ? levels->CurrentLevel() : 0;
}

int ShownCurrentLevel() {
    // Level 4 is shown as 5. ChangeLevel makes no such shift and passes its number on as it is.
    return CurrentLevel() + 1;
}

void ChangeLevel(int level) {
    if (auto* levels = Vornik::LevelManager::Instance()) levels->ChangeLevel(level);
}

void EarnOnSilent(int amount) {
    if (auto* money = Vornik::MoneyManager::Instance()) money->EarnOnSilent(amount);
}

void DecreaseTotalEarnMoney(int amount) {
    if (auto* money = Vornik::MoneyManager::Instance()) money->DecreaseTotalEarnMoney(amount);
}

int TotalEarnMoney() {
    auto* money = Vornik::MoneyManager::Instance();
    // A 0 can mean either that nothing was earned or that there is no money manager.
    return money ? money->TotalEarnMoney() : 0;
}

}  // namespace GameServices
