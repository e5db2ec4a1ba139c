#include "game/stage/GameServices.h"

#include "framework/manager/LevelManager.h"
#include "framework/manager/MoneyManager.h"
#include "framework/panel/GamePanel.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/reward/LevelClearPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "sdk/storage/SecurePrefs.h"

namespace GameServices {

namespace {
Vornik::PanelSwitcher* Switcher() {
    return Vornik::PanelSwitcher::Instance();
}

Vornik::GamePanel* TheGamePanel() {
    auto* switcher = Switcher();
    return switcher ? switcher->GetPanel<Vornik::GamePanel>(Vornik::PanelType::Game) : nullptr;
}

bool& ClaimButton() {
    static thread_local bool show = false;
    return show;
}
}  // namespace

void SwitchPanel(Panel panel) {
    if (auto* switcher = Switcher()) switcher->SwitchEvent(static_cast<Vornik::PanelType>(panel));
}

void ShowPanel(Panel panel) {
    if (auto* switcher = Switcher()) switcher->ShowEvent(static_cast<Vornik::PanelType>(panel));
}

void HidePanel(Panel panel) {
    if (auto* switcher = Switcher()) switcher->HideEvent(static_cast<Vornik::PanelType>(panel));
}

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
    if (auto* panel = TheGamePanel(); panel && panel->levelText) panel->levelText->UpdateText(text);
}

void SetShowClaimButton(bool show) {
    ClaimButton() = show;
    // Looked up, not created: the flag may be reset before the scene has its panels.
    if (auto* panel = platform::ActiveScene().FindObjectOfType<LevelClearPanel>(true))
        panel->SetShowClaimButton(show);
}
bool ShowClaimButton() {
    return ClaimButton();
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
    return levels ? levels->CurrentLevel() : 0;
}

int ShownCurrentLevel() {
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
    return money ? money->TotalEarnMoney() : 0;
}

}  // namespace GameServices
