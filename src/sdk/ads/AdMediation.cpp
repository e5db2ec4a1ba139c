/*
 * Keeps the loaded and shown flags of the three advert kinds in step with the events sent to
 * listeners, and turns a configured set of ids into a working adapter. Each Emit method changes
 * its flags, if it has any, before raising the event, so a handler that reads them sees the new
 * state. Trim cleans the ids in place, and Clone copies them as they are, so trimming has to come
 * first for the copy to get clean ids.
 */
#include "sdk/ads/AdMediation.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "sdk/ads/ApplovinAdMediation.h"
#include "sdk/ads/MopubAdMediation.h"

namespace Mabble {

AdMediation::AdMediation(AdMediationType type, RuntimePlatform platform, std::string bannerId,
                         std::string interstitialId, std::string rewardedVideoId)
    : Type(type),
      Platform(platform),
      BannerId(std::move(bannerId)),
      InterstitialId(std::move(interstitialId)),
      RewardedVideoId(std::move(rewardedVideoId)) {}

void AdMediation::Fields(platform::FieldVisitor& v) {
    // The same five names as in AdMediationRecord::Fields, so a visitor sees one layout for both
    // types.
    v("Type", Type);
    v("Platform", Platform);
    v("BannerId", BannerId);
    v("InterstitialId", InterstitialId);
    v("RewardedVideoId", RewardedVideoId);
}

std::string AdMediation::ToString() const {
    return fmt::format("SDK [B:{}, I:{}, R:{}]", BannerId, InterstitialId, RewardedVideoId);
}

void AdMediation::EmitSdkInitializedEvent(ConsentDialogState state) { OnSdkInitialized(state); }

void AdMediation::EmitBannerLoadedEvent(const std::string& unitId) {
    // A loaded banner counts as shown at once; there is no separate shown event for banners.
    IsBannerLoaded = true;
    IsBannerShown = true;
    OnBannerLoaded(unitId);
}

void AdMediation::EmitBannerClickedEvent(const std::string& unitId) { OnBannerClicked(unitId); }

void AdMediation::EmitBannerFailedEvent(const std::string& unitId, const std::string& error) {
    IsBannerLoaded = false;
    IsBannerShown = false;
    // Runs after the flags are cleared and before the handlers hear of the failure, so a handler
    // that loads a new banner does not have it destroyed on return.
    DestroyBanner();
    OnBannerFailed(unitId, error);
}

void AdMediation::EmitInterstitialLoadedEvent(const std::string& unitId) {
    IsInterstitialLoaded = true;
    OnInterstitialLoaded(unitId);
}

void AdMediation::EmitInterstitialShownEvent(const std::string& unitId) {
    IsInterstitialShown = true;
    OnInterstitialShown(unitId);
}

void AdMediation::EmitInterstitialClickedEvent(const std::string& unitId) { OnInterstitialClicked(unitId); }

void AdMediation::EmitInterstitialHiddenEvent(const std::string& unitId) {
    // An advert is used up by one showing, so closing it clears the loaded flag too and another
    // load is needed.
    IsInterstitialLoaded = false;
    IsInterstitialShown = false;
    OnInterstitialHidden(unitId);
}

void AdMediation::EmitInterstitialFailedEvent(const std::string& unitId, const std::string& error) {
    IsInterstitialLoaded = false;
    IsInterstitialShown = false;
    OnInterstitialFalied(unitId, error);
}

void AdMediation::EmitRewardedAdLoadedEvent(const std::string& unitId) {
    IsRewardedAdLoaded = true;
    OnRewardedAdLoaded(unitId);
}

void AdMediation::EmitRewardedAdShownEvent(const std::string& unitId) {
    IsRewardedAdShown = true;
    OnRewardedAdShown(unitId);
}

void AdMediation::EmitRewardedAdClickedEvent(const std::string& unitId) { OnRewardedAdClicked(unitId); }

void AdMediation::EmitRewardedAdHiddenEvent(const std::string& unitId) {
    IsRewardedAdLoaded = false;
    IsRewardedAdShown = false;
    OnRewardedAdHidden(unitId);
}

void AdMediation::EmitRewardedAdReceivedRewardEvent(const std::string& unitId, const AdReward& reward) {
    // Leaves the flags alone: the reward does not end the showing, the hidden or failed event
    // does.
    OnRewardedAdReceivedReward(unitId, reward);
}

void AdMediation::EmitRewardedAdFailedEvent(const std::string& unitId, const std::string& error) {
    IsRewardedAdLoaded = false;
    IsRewardedAdShown = false;
    OnRewardedAdFailed(unitId, error);
}

namespace {
void TrimText(std::string& s) {
    const char* space = " \t\r\n\f\v";
    auto first = s.find_first_not_of(space);
    // Blank or empty text has no first character to keep; without this return, substr would be
    // given npos and throw.
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    // The last index is inclusive, hence the + 1: for "  ab " first is 2 and last is 3, so 2
    // characters are kept.
    s = s.substr(first, s.find_last_not_of(space) - first + 1);
}
}  // namespace

void AdMediation::Trim() {
    TrimText(BannerId);
    TrimText(InterstitialId);
    TrimText(RewardedVideoId);
}

std::unique_ptr<AdMediation> AdMediation::Clone() const {
    std::unique_ptr<AdMediation> copy;
    switch (Type) {
        case AdMediationType::ApplovinMax:
            copy = std::make_unique<ApplovinAdMediation>();
            break;
        case AdMediationType::MopubWaterfall:
            copy = std::make_unique<MopubAdMediation>();
            break;
        default:
            platform::Log::Error("Unsupported AdMediation Type");
            return nullptr;
    }
    // Only the configuration is carried over; flags, handlers and HasUserConsent are not, so the
    // caller must subscribe to the copy itself.
    copy->Type = Type;
    copy->Platform = Platform;
    copy->BannerId = BannerId;
    copy->InterstitialId = InterstitialId;
    copy->RewardedVideoId = RewardedVideoId;
    return copy;
}

}  // namespace Mabble
