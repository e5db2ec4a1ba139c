#include "sdk/ads/AdManager.h"

#include "platform/core/Trace.h"

namespace Mabble {

AdManager& AdManager::Instance() {
    static thread_local AdManager manager;
    return manager;
}

void AdManager::Reset() {
    *this = AdManager();
}

bool AdManager::ShouldShowAd(const std::string& key) const {
    if (key.empty()) return true;
    auto it = conditionsToShow.find(key);
    return it == conditionsToShow.end() || !it->second || it->second();
}

void AdManager::SetConditionToShow(const std::string& key, Condition condition) {
    if (key.empty() || !condition) return;
    conditionsToShow[key] = std::move(condition);
}

AdManager::Error AdManager::EnsureCanShowInterstitial(const std::string& key) const {
    if (!isAvailable || !usesInterstitial) return Error::NotAvailable;
    if (!ShouldShowAd(key)) return Error::SkippedByConditionToShow;
    if (!isInitedAdUnits) return Error::NotInitedYet;
    return Error::NotLoadedYet;
}

void AdManager::ShowInterstitial(std::function<void()> onSuccess, std::function<void(Error)> onFailure) {
    ShowInterstitialWithKey(DefaultInterstitialAdKey, std::move(onSuccess), std::move(onFailure));
}

void AdManager::ShowInterstitialWithKey(const std::string& key, std::function<void()> onSuccess,
                                        std::function<void(Error)> onFailure) {
    platform::Trace::Write("ad_request", {{"kind", "interstitial"}, {"key", key}});
    // No mediation runs in this build, so no interstitial is ever loaded: the request is refused
    // with the reason, and the caller's failure action carries the flow on.
    Error error = EnsureCanShowInterstitial(key);
    platform::Trace::Write(
        "ad_result", {{"kind", "interstitial"}, {"key", key}, {"ok", false}, {"error", ToString(error)}});
    (void)onSuccess;
    if (onFailure) onFailure(error);
}

void AdManager::ShowRewardBasedVideo(RewardSuccess onSuccess, Failure onFailure) {
    ShowRewardBasedVideoWithKey(DefaultRewardBasedVideoAdKey, std::move(onSuccess), std::move(onFailure));
}

void AdManager::ShowRewardBasedVideoWithKey(const std::string& key, RewardSuccess onSuccess,
                                            Failure onFailure) {
    platform::Trace::Write("ad_request", {{"kind", "rewarded"}, {"key", key}});
    auto fail = [&](Error error) {
        platform::Trace::Write(
            "ad_result", {{"kind", "rewarded"}, {"key", key}, {"ok", false}, {"error", ToString(error)}});
        if (onFailure) onFailure(error);
    };
    if (!isAvailable || !usesRewardBasedVideo) return fail(Error::NotAvailable);
    if (!ShouldShowAd(key)) return fail(Error::SkippedByConditionToShow);
    if (rewardedStandIn) {
        rewardedStandIn(
            key,
            [key, onSuccess](AdReward reward) {
                platform::Trace::Write("ad_result", {{"kind", "rewarded"}, {"key", key}, {"ok", true}});
                if (onSuccess) onSuccess(std::move(reward));
            },
            [key, onFailure](Error error) {
                platform::Trace::Write("ad_result", {{"kind", "rewarded"},
                                                     {"key", key},
                                                     {"ok", false},
                                                     {"error", ToString(error)}});
                if (onFailure) onFailure(error);
            });
        return;
    }
    // No mediation runs in this build, so no video is ever loaded.
    if (!isInitedAdUnits) return fail(Error::NotInitedYet);
    if (!onFailure) return;
    fail(Error::NotLoadedYet);
}

const char* ToString(AdManager::Error error) {
    switch (error) {
        case AdManager::Error::None:
            return "None";
        case AdManager::Error::NotAvailable:
            return "NotAvailable";
        case AdManager::Error::NotDecidedConsent:
            return "NotDecidedConsent";
        case AdManager::Error::NotInternetReachable:
            return "NotInternetReachable";
        case AdManager::Error::NotInitedYet:
            return "NotInitedYet";
        case AdManager::Error::FailedToLoad:
            return "FailedToLoad";
        case AdManager::Error::NotLoadedYet:
            return "NotLoadedYet";
        case AdManager::Error::SkippedByUser:
            return "SkippedByUser";
        case AdManager::Error::SkippedByConditionToShow:
            return "SkippedByConditionToShow";
    }
    return "Unknown";
}

}  // namespace Mabble
