#pragma once
// The SDK's keeper of the player's record (UserData): loaded once from the encrypted preference
// "UserData", saved and flushed after every change, so a killed process loses at most the change
// in progress. The game's money manager keeps its coins in the account "VirtualCoin" here.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "sdk/storage/IInitializable.h"
#include "sdk/storage/SettingsObject.h"
#include "sdk/storage/UserData.h"
#include "sdk/storage/VirtualCoin.h"

namespace Mabble {

// Which way a custom parameter improves.
enum class BestIs : std::int32_t { Highest = 0, Least = 1 };

// A statistic the manager reports to analytics: the event's name and its parameters.
struct UserDataEvent {
    std::string name;
    std::map<std::string, std::string> params;
};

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

    // Counts a start day; true when a new calendar day was counted.
    bool Login();
    // delta < 0 fails with "Must greater than 0" (std::invalid_argument); 0 changes nothing.
    int IncrementGamePlayCount(int delta);
    void IncrementContinueCount(int delta);
    // True on a new best score.
    bool RegisterScore(int score, int continueCount);
    // True on a new best value of the custom parameter.
    bool RegisterParameter(std::string_view key, int param, BestIs bestIs);

    int GetTotalGames() const { return data_->TotalGames; }
    int GetTotalLoginDays() const { return data_->TotalLoginDays; }
    int GetContinuousLoginDays() const { return data_->ContinuousLoginDays; }
    int GetBestScore() const { return data_->BestScore; }
    int GetTotalScore() const { return data_->TotalScore; }
    int GetTotalContinues() const { return data_->TotalContinues; }
    std::chrono::seconds GetTimeSpanFromInstall() const;
    int GetTotalValue(std::string_view key) const { return data_->GetTotal(key, 0); }
    int GetBestValue(std::string_view key) const { return data_->GetBest(key, 0); }
    const std::vector<std::string>& ExtensionValueKeys() const { return data_->ExtensionValueKeys; }
    std::vector<int> BestExtensionValue() const;
    std::vector<int> TotalExtensionValue() const;
    std::map<std::string, ExtensionValue> AllExtensionValues() const;

    // "lower~bound" of the first bound holding the value, or "lower~" past the last (groups sorted).
    static std::string GetGroupName(const std::vector<int>& groups, int value);

    // Score and parameter events, for the analytics side.
    platform::Event<const UserDataEvent&> onEvent;
    // The local clock; tests move it.
    std::function<LocalDateTime()> now = &LocalDateTime::Now;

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
