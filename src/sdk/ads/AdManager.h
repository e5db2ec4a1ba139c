#pragma once
// The one entry point for adverts. Every request names a placement key; the key's show condition
// decides whether an advert may play, and exactly one of the caller's two actions runs when the
// advert is over or cannot be shown.
#include <functional>
#include <map>
#include <string>

#include "sdk/storage/LocalDateTime.h"

namespace Mabble {

// What a rewarded video paid: the network's label and amount.
struct AdReward {
    std::string label;
    float amount = 0.0f;
};

class AdManager {
  public:
    enum class Error : int {
        None = 0,
        NotAvailable = 1,
        NotDecidedConsent = 2,
        NotInternetReachable = 3,
        NotInitedYet = 4,
        FailedToLoad = 5,
        NotLoadedYet = 6,
        SkippedByUser = 7,
        SkippedByConditionToShow = 9,
    };
    using Condition = std::function<bool()>;

    static constexpr const char* DefaultInterstitialAdKey = "default_interstitial";
    static constexpr const char* DefaultRewardBasedVideoAdKey = "default_reward";
    using RewardSuccess = std::function<void(AdReward)>;
    using Failure = std::function<void(Error)>;
    // Plays a rewarded video in place of the mediation (tests): calls exactly one of the actions.
    using RewardedStandIn = std::function<void(const std::string& key, RewardSuccess, Failure)>;

    // The manager of this thread's game.
    static AdManager& Instance();

    bool ShouldShowAd(const std::string& key) const;
    void SetConditionToShow(const std::string& key, Condition condition);

    void ShowInterstitial(std::function<void()> onSuccess, std::function<void(Error)> onFailure);
    void ShowInterstitialWithKey(const std::string& key, std::function<void()> onSuccess,
                                 std::function<void(Error)> onFailure);
    Error EnsureCanShowInterstitial(const std::string& key) const;

    void ShowRewardBasedVideo(RewardSuccess onSuccess, Failure onFailure);
    void ShowRewardBasedVideoWithKey(const std::string& key, RewardSuccess onSuccess, Failure onFailure);
    // With a stand-in set, a rewarded request that passes the checks is played by it.
    void SetRewardedStandIn(RewardedStandIn standIn) { rewardedStandIn = std::move(standIn); }

    bool IsAvailable() const { return isAvailable; }
    void SetAvailable(bool available) { isAvailable = available; }
    // The ad units start once the mediation is set up; until then requests answer NotInitedYet.
    bool IsInitedAdUnits() const { return isInitedAdUnits; }

    // What the show conditions measure from: when the last interstitial closed and the games
    // played by then, and when the last reward was paid. Before the first of each, "never".
    int GetTotalGamesOnLastInterstitial() const { return totalGamesOnLastInterstitial; }
    std::chrono::seconds GetTimeSpanFromLastInterstitial() const { return now().time() - datetimeOnLastInterstitial.time(); }
    std::chrono::seconds GetTimeSpanFromLastRewardSuccess() const { return now().time() - datetimeOnLastRewardSuccess.time(); }
    void NoteInterstitialClosed(int totalGames) {
        datetimeOnLastInterstitial = now();
        totalGamesOnLastInterstitial = totalGames;
    }
    void NoteRewardSuccess() { datetimeOnLastRewardSuccess = now(); }
    // The local clock; tests move it.
    std::function<LocalDateTime()> now = &LocalDateTime::Now;

    // Resets the state between runs of the same thread (tests, the solver).
    void Reset();

  private:
    bool isAvailable = true;
    bool usesInterstitial = true;
    bool usesRewardBasedVideo = true;
    bool isInitedAdUnits = false;
    std::map<std::string, Condition> conditionsToShow;
    RewardedStandIn rewardedStandIn;
    LocalDateTime datetimeOnLastInterstitial = LocalDateTime::MinValue();
    int totalGamesOnLastInterstitial = 0;
    LocalDateTime datetimeOnLastRewardSuccess = LocalDateTime::MinValue();
};

const char* ToString(AdManager::Error error);

}  // namespace Mabble
