#pragma once
// The SDK's keeper of the player's record (UserData): loaded once from the encrypted preference
// "UserData", saved and flushed after every change, so a killed process loses at most the change
// in progress. The game's money manager keeps its coins in the account "VirtualCoin" here.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "sdk/storage/IInitializable.h"
#include "sdk/storage/SettingsObject.h"
#include "sdk/storage/UserData.h"
#include "sdk/storage/VirtualCoin.h"

namespace Mabble {

class UserDataManager : public SettingsObject<UserDataManager>, public IInitializable {
  public:
    static constexpr const char* SimpleName = "UserDataManager";
    static constexpr std::string_view UserDataKey = "UserData";

    // First call only: loads the record, sorts the score groups and stamps the first login date.
    void Init() override;
    bool IsInitialized() const override { return isInitialized; }

    // The account of that name, created with a zero balance when absent (in memory until the next
    // save). The same name always gives the same account.
    std::shared_ptr<VirtualCoin> GetVirtualCoin(std::string_view key);
    // Earns on the account, then saves (also when nothing was earned).
    void EarnVirtualCoin(VirtualCoin& coin, std::int64_t value);
    // Spends from the account and saves when it could; false when the balance does not suffice or
    // the amount is not positive.
    bool SpendVirtualCoin(VirtualCoin& coin, std::int64_t value);

    // Reads the record from the preference store, or starts a fresh one when none (or an unreadable
    // one) is stored.
    void LoadData();
    // Writes the record and flushes the store. False when the store refused or the disk failed.
    bool SaveData();
    // Deletes the stored record and starts a fresh one (not saved).
    void ResetData();

    const UserData& data() const { return *data_; }
    const std::vector<int>& ScoreGroups() const { return scoreGroups; }
    int GetCurrentGames() const { return currentGames; }

    void Fields(platform::FieldVisitor& v) { v("scoreGroups", scoreGroups); }

  private:
    std::vector<int> scoreGroups{10, 20, 30, 40, 50};
    int currentGames = 0;
    std::unique_ptr<UserData> data_ = std::make_unique<UserData>();
};

}  // namespace Mabble
