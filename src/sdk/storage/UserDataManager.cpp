/*
 * Holds the player's record in memory and writes it back, with coin changes routed through it so
 * that every earn and each accepted spend is followed by a save. Init has to come before accounts
 * are handed out: loading replaces the whole record, and an account fetched earlier would no
 * longer be in the list that gets saved.
 */
#include "sdk/storage/UserDataManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "sdk/storage/SecurePrefs.h"

namespace Mabble {

void UserDataManager::Init() {
    if (isInitialized) return;
    isInitialized = true;
    LoadData();
    std::sort(scoreGroups.begin(), scoreGroups.end());
    // A date already stored is left alone, because GetTimeSpanFromInstall measures from it.
    if (data_->FirstLoginDate().IsMinValue()) {
        data_->SetFirstLoginDate(now());
        SaveData();
    }
}

std::shared_ptr<VirtualCoin> UserDataManager::GetVirtualCoin(std::string_view key) {
    if (auto coin = data_->FindVirtualCoin(key)) return coin;
    auto coin = std::make_shared<VirtualCoin>(std::string(key));
    // The list and the caller share one object, so later earnings reach the saved record.
    data_->VirtualCoins.push_back(coin);
    return coin;
}

void UserDataManager::EarnVirtualCoin(VirtualCoin& coin, std::int64_t value) {
    coin.EarnVirtualCoin(value);
    SaveData();
}

bool UserDataManager::SpendVirtualCoin(VirtualCoin& coin, std::int64_t value) {
    if (!coin.SpendVirtualCoin(value)) return false;
    SaveData();
    return true;
}

void UserDataManager::LoadData() {
    auto stored = SecurePrefs::LoadEncryptedObject<UserData>(UserDataKey);
    data_ = stored ? std::move(stored) : std::make_unique<UserData>();
}

bool UserDataManager::SaveData() {
    bool saved = SecurePrefs::SaveEncryptedObject(UserDataKey, *data_);
    if (!saved) platform::Log::Error("UserDataManager: the player's record could not be saved");
    return saved;
}

void UserDataManager::ResetData() {
    SecurePrefs::DeleteEncryptedKey(UserDataKey);
    data_ = std::make_unique<UserData>();
}

}  // namespace Mabble
