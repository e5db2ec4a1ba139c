#pragma once
// The seam between the ad manager and whatever loads and plays adverts. The manager holds one of
// these, calls its operations and listens to its fourteen events; each kind of mediation is a
// subclass. The same objects are the configuration records of placement ids per platform.
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdMediationSdk.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "sdk/ads/AdMediationType.h"
#include "sdk/ads/AdPosition.h"
#include "sdk/ads/AdReward.h"

namespace Mabble {

// Placement ids of one mediation on one platform, as the ad manager's data asset keeps them.
struct AdMediationRecord {
    AdMediationType Type = AdMediationType::MopubWaterfall;
    RuntimePlatform Platform = RuntimePlatform::IPhonePlayer;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardedVideoId;
    void Fields(platform::FieldVisitor& v) {
        v("Type", Type);
        v("Platform", Platform);
        v("BannerId", BannerId);
        v("InterstitialId", InterstitialId);
        v("RewardedVideoId", RewardedVideoId);
    }
};

// The mediation's word, once initialised, on whether its own consent dialog applies.
using ConsentDialogState = platform::SdkConsentDialogState;

class AdMediation {
  public:
    using OnLoadedHandler = platform::Event<std::string>;
    using OnClickedHandler = platform::Event<std::string>;
    using OnShownHandler = platform::Event<std::string>;
    using OnHiddenHandler = platform::Event<std::string>;
    using OnFailedHandler = platform::Event<std::string, std::string>;
    using OnReceivedRewaredHandler = platform::Event<std::string, AdReward>;
    using OnSdkInitializedHandler = platform::Event<ConsentDialogState>;

    AdMediation() = default;
    AdMediation(AdMediationType type, RuntimePlatform platform, std::string bannerId = {},
                std::string interstitialId = {}, std::string rewardedVideoId = {});
    explicit AdMediation(const AdMediationRecord& r)
        : AdMediation(r.Type, r.Platform, r.BannerId, r.InterstitialId, r.RewardedVideoId) {}
    virtual ~AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    AdMediationType Type = AdMediationType::MopubWaterfall;
    RuntimePlatform Platform = RuntimePlatform::IPhonePlayer;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardedVideoId;
    void Fields(platform::FieldVisitor& v);

    bool IsBannerLoaded = false;
    bool IsBannerShown = false;
    bool IsInterstitialLoaded = false;
    bool IsInterstitialShown = false;
    bool IsRewardedAdLoaded = false;
    bool IsRewardedAdShown = false;

    OnLoadedHandler OnBannerLoaded;
    OnClickedHandler OnBannerClicked;
    OnFailedHandler OnBannerFailed;
    OnLoadedHandler OnInterstitialLoaded;
    OnShownHandler OnInterstitialShown;
    OnClickedHandler OnInterstitialClicked;
    OnHiddenHandler OnInterstitialHidden;
    OnFailedHandler OnInterstitialFalied;
    OnLoadedHandler OnRewardedAdLoaded;
    OnShownHandler OnRewardedAdShown;
    OnClickedHandler OnRewardedAdClicked;
    OnHiddenHandler OnRewardedAdHidden;
    OnReceivedRewaredHandler OnRewardedAdReceivedReward;
    OnFailedHandler OnRewardedAdFailed;
    // The SDK has initialised (the consent step waits for it).
    OnSdkInitializedHandler OnSdkInitialized;
    // Whether the player told the mediation they consent to its use of their data.
    bool HasUserConsent = false;

    // "SDK [B:banner, I:interstitial, R:rewarded]".
    virtual std::string ToString() const;
    // The class name the start-up log names.
    virtual const char* TypeName() const { return "AdMediation"; }
    virtual void InitSdk() {}
    virtual void SetHasUserConsent(bool consent) { HasUserConsent = consent; }
    virtual void InitBanner() {}
    virtual void LoadBanner(AdPosition) {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void DestroyBanner() {}
    virtual void InitInterstitial() {}
    virtual void LoadInterstitial() {}
    virtual void ShowInterstitial() {}
    virtual void HideInterstitial(float /*delay*/) {}
    virtual void InitRewardedAd() {}
    virtual void LoadRewardedAd() {}
    virtual void ShowRewardedAd() {}
    // A video closed before its end pays nothing.
    virtual void HideRewardedAd(float /*delay*/, std::optional<AdReward> /*reward*/) {}

    // Each sets the flags first, then tells the handlers.
    void EmitBannerLoadedEvent(const std::string& unitId);
    void EmitBannerClickedEvent(const std::string& unitId);
    void EmitBannerFailedEvent(const std::string& unitId, const std::string& error);
    void EmitInterstitialLoadedEvent(const std::string& unitId);
    void EmitInterstitialShownEvent(const std::string& unitId);
    void EmitInterstitialClickedEvent(const std::string& unitId);
    void EmitInterstitialHiddenEvent(const std::string& unitId);
    void EmitInterstitialFailedEvent(const std::string& unitId, const std::string& error);
    void EmitRewardedAdLoadedEvent(const std::string& unitId);
    void EmitRewardedAdShownEvent(const std::string& unitId);
    void EmitRewardedAdClickedEvent(const std::string& unitId);
    void EmitRewardedAdHiddenEvent(const std::string& unitId);
    void EmitRewardedAdReceivedRewardEvent(const std::string& unitId, const AdReward& reward);
    void EmitRewardedAdFailedEvent(const std::string& unitId, const std::string& error);
    void EmitSdkInitializedEvent(ConsentDialogState state);

    // Drops white space around the three ids (pasted ids often carry some).
    void Trim();
    // A fresh adapter of this record's type with its type, platform and ids; nothing (logged) for
    // a type no adapter exists for.
    std::unique_ptr<AdMediation> Clone() const;
};

}  // namespace Mabble
