#include "game/stage/GameServices.h"

#include <algorithm>
#include <map>

#include "framework/core/GameManager.h"
#include "platform/core/Trace.h"

#if __has_include("framework/panel/PanelSwitcher.h") && __has_include("framework/panel/GamePanel.h")
#include "framework/panel/GamePanel.h"
#include "framework/panel/PanelSwitcher.h"
#define PINCUT_HAS_PANELS 1
#endif
#if __has_include("sdk/storage/SecurePrefs.h")
#include "sdk/storage/SecurePrefs.h"
#define PINCUT_HAS_SECURE_PREFS 1
#endif
#if __has_include("framework/manager/LevelManager.h")
#include "framework/manager/LevelManager.h"
#define PINCUT_HAS_LEVEL_MANAGER 1
#endif
#if __has_include("framework/manager/MoneyManager.h")
#include "framework/manager/MoneyManager.h"
#define PINCUT_HAS_MONEY_MANAGER 1
#endif

namespace GameServices {

namespace {
#ifndef PINCUT_HAS_SECURE_PREFS
std::map<std::string, std::string>& Prefs() {
    static thread_local std::map<std::string, std::string> prefs;
    return prefs;
}
#endif
#ifdef PINCUT_HAS_PANELS
Vornik::GamePanel* TheGamePanel() {
    auto* switcher = Vornik::PanelSwitcher::Instance();
    return switcher ? switcher->GetPanel<Vornik::GamePanel>(Vornik::PanelType::Game) : nullptr;
}
#endif
}  // namespace

StandIn& StandInState() {
    static thread_local StandIn state;
    return state;
}

void SwitchPanel(Panel panel) {
#ifdef PINCUT_HAS_PANELS
    if (auto* switcher = Vornik::PanelSwitcher::Instance())
        switcher->SwitchEvent(static_cast<Vornik::PanelType>(panel));
#else
    (void)panel;
#endif
}

void ShowPanel(Panel panel) {
#ifdef PINCUT_HAS_PANELS
    if (auto* switcher = Vornik::PanelSwitcher::Instance())
        switcher->ShowEvent(static_cast<Vornik::PanelType>(panel));
#else
    (void)panel;
#endif
}

void HidePanel(Panel panel) {
#ifdef PINCUT_HAS_PANELS
    if (auto* switcher = Vornik::PanelSwitcher::Instance())
        switcher->HideEvent(static_cast<Vornik::PanelType>(panel));
#else
    (void)panel;
#endif
}

void UpdateRetryButtonState(bool isShow) {
    StandInState().retryButtonShown = isShow;
#ifdef PINCUT_HAS_PANELS
    if (auto* panel = TheGamePanel()) panel->UpdateRetryButtonState(isShow);
#endif
}

void OnRetryed(int retryCount) {
    if (retryCount > 1) StandInState().skipButtonShown = true;
    StandInState().retryButtonShown = false;
#ifdef PINCUT_HAS_PANELS
    if (auto* panel = TheGamePanel()) panel->OnRetryed(retryCount);
#endif
}

void EraseUnnecessaryUI() {
#ifdef PINCUT_HAS_PANELS
    if (auto* panel = TheGamePanel()) panel->EraseUnnecessaryUI();
#endif
}

void SetLevelText(const std::string& text) {
    StandInState().levelText = text;
#ifdef PINCUT_HAS_PANELS
    if (auto* panel = TheGamePanel(); panel && panel->levelText) panel->levelText->UpdateText(text);
#endif
}

void SetShowClaimButton(bool show) {
    StandInState().claimButtonShown = show;
}

bool LoadBool(const std::string& key, bool defaultValue) {
#ifdef PINCUT_HAS_SECURE_PREFS
    return Mabble::SecurePrefs::LoadEncryptedBool(key, defaultValue);
#else
    auto it = Prefs().find(key);
    return it == Prefs().end() || it->second.empty() ? defaultValue : it->second == "1";
#endif
}

void SaveBool(const std::string& key, bool value) {
#ifdef PINCUT_HAS_SECURE_PREFS
    Mabble::SecurePrefs::SaveEncryptedBool(key, value);
#else
    Prefs()[key] = value ? "1" : "0";
#endif
}

int LoadInt(const std::string& key, int defaultValue) {
#ifdef PINCUT_HAS_SECURE_PREFS
    return Mabble::SecurePrefs::LoadEncryptedInt(key, defaultValue);
#else
    auto it = Prefs().find(key);
    if (it == Prefs().end()) return defaultValue;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return defaultValue;
    }
#endif
}

void SaveInt(const std::string& key, int value) {
#ifdef PINCUT_HAS_SECURE_PREFS
    Mabble::SecurePrefs::SaveEncryptedInt(key, value);
#else
    Prefs()[key] = std::to_string(value);
#endif
}

int CurrentLevel() {
#ifdef PINCUT_HAS_LEVEL_MANAGER
    auto* levels = Vornik::LevelManager::Instance();
    return levels ? levels->CurrentLevel() : 0;
#else
    return LoadInt("CurrentLevel", 0);
#endif
}

int ShownCurrentLevel() {
    return CurrentLevel() + 1;
}

void ChangeLevel(int level) {
#ifdef PINCUT_HAS_LEVEL_MANAGER
    if (auto* levels = Vornik::LevelManager::Instance()) levels->ChangeLevel(level);
#else
    SaveInt("CurrentLevel", level);
    if (auto* game = Vornik::GameManager::Instance()) game->Retry();
#endif
}

void EarnOnSilent(int amount) {
#ifdef PINCUT_HAS_MONEY_MANAGER
    if (auto* money = Vornik::MoneyManager::Instance()) money->EarnOnSilent(amount);
#else
    StandInState().totalEarnMoney += amount;
#endif
}

void DecreaseTotalEarnMoney(int amount) {
#ifdef PINCUT_HAS_MONEY_MANAGER
    if (auto* money = Vornik::MoneyManager::Instance()) money->DecreaseTotalEarnMoney(amount);
#else
    StandInState().totalEarnMoney = std::max(StandInState().totalEarnMoney - amount, 0);
#endif
}

int TotalEarnMoney() {
#ifdef PINCUT_HAS_MONEY_MANAGER
    auto* money = Vornik::MoneyManager::Instance();
    return money ? money->TotalEarnMoney() : 0;
#else
    return StandInState().totalEarnMoney;
#endif
}

}  // namespace GameServices
