#pragma once
// The one entry point for adverts. Every request names a placement key; the key's show condition,
// the player's consent, whether the ad units run and whether an advert is loaded decide whether it
// plays, and exactly one of the caller's two actions runs when the advert is over or cannot be
// shown. The manager also keeps when the last interstitial closed and the last reward was paid.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/AdMediationType.h"
#include "sdk/ads/AdPosition.h"
#include "sdk/ads/AdReward.h"
#include "sdk/ads/AdTimer.h"
#include "sdk/ads/Condition.h"
#include "sdk/ads/GameTimeSpan.h"
#include "sdk/storage/LocalDateTime.h"
#include "sdk/storage/SettingsObject.h"

namespace Mabble {

class AdManager : public SettingsObject<AdManager> {
  public:
    static constexpr const char* SimpleName = "AdManager";

    enum class AdMode : std::int32_t { Dummy = 0, Demo = 1, SameAsRelease = 2 };
    enum class Error : std::int32_t {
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

    static constexpr const char* DefaultBannerAdKey = "default_banner";
    static constexpr const char* DefaultInterstitialAdKey = "default_interstitial";
    static constexpr const char* DefaultRewardBasedVideoAdKey = "default_reward";

    using Success = std::function<void()>;
    using RewardSuccess = std::function<void(AdReward)>;
    using Failure = std::function<void(Error)>;

    // Configuration (the data asset).
    bool isAvailable = true;
    GameTimeSpan intervalToRerequest = GameTimeSpan(GameTimeSpan::TimeUnit::Seconds, 0.1f);
    bool setsDefaultConditions = true;
    AdMediationType mediationType = AdMediationType::MopubWaterfall;
    AdMediationRecord mopubAdIdsForAndroid{AdMediationType::MopubWaterfall, RuntimePlatform::Android, {}, {}, {}};
    AdMediationRecord mopubAdIdsForIos{AdMediationType::MopubWaterfall, RuntimePlatform::IPhonePlayer, {}, {}, {}};
    AdMediationRecord maxAdIdsForAndroid{AdMediationType::ApplovinMax, RuntimePlatform::Android, {}, {}, {}};
    AdMediationRecord maxAdIdsForIos{AdMediationType::ApplovinMax, RuntimePlatform::IPhonePlayer, {}, {}, {}};
    bool usesBanner = true;
    bool showsBannerOnOpen = true;
    AdPosition bannerPosition = AdPosition::BottomCenter;
    glm::vec4 bannerBackgroundColor{1.0f};
    bool usesInterstitial = true;
    bool usesRewardBasedVideo = true;
    bool showsDebugLog = false;
    AdMode modeInDevelopmentBuild = AdMode::Dummy;
    std::string dummyAdsTemplate;
    void Fields(platform::FieldVisitor& v);

    // The manager of this thread's game, loaded from its data asset on first use.
    static AdManager& Instance() { return SettingsObject<AdManager>::Instance(); }

    // Start-up. Init runs once on first use; the consent step calls the other two, in order.
    void Init();
    void InitAdMediation();
    void InitAdUnits();
    bool IsInitedAdMediation() const { return isInitedAdMediation; }
    bool IsInitedAdUnits() const { return isInitedAdUnits; }
    bool ShouldUseDummyInterstitialAds() const;
    void SetAdMediation();
    AdMediation* Mediation() const { return adMediation.get(); }
    // The mediation's SDK has initialised, on the main thread; the consent step waits for it.
    platform::Event<ConsentDialogState> OnAdMediationInitialized;
    // Tells the mediation the player consented to its use of their data.
    void SetHasUserConsent(bool consent);

    // The consent step: whether the player has decided, and how to ask again. Until it is set,
    // consent counts as undecided.
    std::function<bool()> isConsentDecided;
    std::function<void()> initConsent;
    // Whether the device is online; the operating system's answer unless a test says otherwise.
    std::function<bool()> isInternetReachable;

    bool ShouldShowAd(const std::string& key) const;
    void SetConditionToShow(const std::string& key, ConditionPtr condition);
    void SetConditionToShow(const std::string& key, std::function<bool()> rule);

    void ShowBanner(Success onSuccess = {}, Failure onFailure = {});
    void ShowBanner(AdPosition position, Success onSuccess = {}, Failure onFailure = {});
    void ShowBannerWithKey(const std::string& key, Success onSuccess = {}, Failure onFailure = {});
    void ShowBannerWithKey(const std::string& key, AdPosition position, Success onSuccess = {},
                           Failure onFailure = {});
    void HideBanner();
    void DestroyBanner();
    bool IsBannerShown() const { return adMediation && adMediation->IsBannerShown; }

    void ShowInterstitial(Success onSuccess, Failure onFailure);
    void ShowInterstitialWithKey(const std::string& key, Success onSuccess, Failure onFailure);
    Error EnsureCanShowInterstitial(const std::string& key);
    Error EnsureCanShowInterstitial() { return EnsureCanShowInterstitial(DefaultInterstitialAdKey); }
    bool IsInterstitialLoaded() const { return adMediation && adMediation->IsInterstitialLoaded; }

    void ShowRewardBasedVideo(RewardSuccess onSuccess, Failure onFailure);
    void ShowRewardBasedVideoWithKey(const std::string& key, RewardSuccess onSuccess, Failure onFailure);
    bool IsRewardBasedVideoLoaded() const { return adMediation && adMediation->IsRewardedAdLoaded; }

    // The placeholder adverts' close button. A rewarded video closed this way pays nothing.
    void HideInterstitial();
    void HideRewardBasedVideo();

    bool IsAvailable() const { return isAvailable; }
    void SetAvailable(bool available) { isAvailable = available; }
    AdMediationType MediationType() const { return mediationType; }
    bool UsesBanner() const { return usesBanner; }
    AdPosition BannerPosition() const { return bannerPosition; }
    bool UsesInterstitial() const { return usesInterstitial; }
    bool UsesRewardBasedVideo() const { return usesRewardBasedVideo; }

    // What the show conditions measure from: when the last interstitial closed and the games
    // played by then, and when the last reward was paid. Before the first of each, "never".
    int GetTotalGamesOnLastInterstitial() const { return totalGamesOnLastInterstitial; }
    std::chrono::seconds GetTimeSpanFromLastInterstitial() const;
    std::chrono::seconds GetTimeSpanFromLastRewardSuccess() const;
    void NoteInterstitialClosed(int totalGames) {
        datetimeOnLastInterstitial = now();
        totalGamesOnLastInterstitial = totalGames;
    }
    void NoteRewardSuccess() { datetimeOnLastRewardSuccess = now(); }
    // The local clock; tests and headless runs move it.
    std::function<LocalDateTime()> now = &LocalDateTime::Now;

    // Back to a freshly loaded manager (between runs of the same thread: tests, the solver).
    void Reset();

  private:
    void RegisterCallbacks();
    bool ConsentDecided() const { return isConsentDecided && isConsentDecided(); }
    bool InternetReachable() const;
    void StartConsent() const;
    void Log(const std::string& line) const;
    void Rerequest(void (AdMediation::*load)());
    void _ShowBanner(const std::string& key, AdPosition position, Success onSuccess, Failure onFailure);

    void HandleBannerLoaded(const std::string& id);
    void HandleBannerFailed(const std::string& id, const std::string& error);
    void HandleInterstitialFailed(const std::string& id, const std::string& error);
    void HandleInterstitialShown(const std::string& id);
    void HandleInterstitialClicked(const std::string& id);
    void HandleInterstitialHidden(const std::string& id);
    void HandleRewardedFailed(const std::string& id, const std::string& error);
    void HandleRewardedShown(const std::string& id);
    void HandleRewardedClicked(const std::string& id);
    void HandleRewardedHidden(const std::string& id);
    void HandleSdkInitialized(ConsentDialogState state);

    std::shared_ptr<AdMediation> adMediation;
    bool isInitedAdMediation = false;
    bool isInitedAdUnits = false;
    std::map<std::string, ConditionPtr> conditionsToShow;

    std::string bannerKey;
    Success onSuccessBanner;
    Failure onFailureBanner;

    std::string interstitialKey;
    Success onSuccessInterstitial;
    bool isInterstitialShowing = false;
    bool isInterstitialClicked = false;

    std::string rewardKey;
    RewardSuccess onSuccessRewardBasedVideo;
    Failure onFailureRewardBasedVideo;
    bool isRewardShowing = false;
    std::optional<AdReward> reward;
    bool isRewardBasedVideoClicked = false;

    LocalDateTime datetimeOnLastInterstitial = LocalDateTime::MinValue();
    int totalGamesOnLastInterstitial = 0;
    LocalDateTime datetimeOnLastRewardSuccess = LocalDateTime::MinValue();

    platform::Ref<AdTimer> scheduler;  // the timed re-requests
    // Keeps queued callbacks from reaching a manager that has been reset or destroyed.
    std::shared_ptr<AdManager*> alive;
};

const char* ToString(AdManager::Error error);

}  // namespace Mabble

template <>
struct platform::EnumNames<Mabble::AdManager::AdMode> {
    static inline const std::vector<std::pair<Mabble::AdManager::AdMode, const char*>> names{
        {Mabble::AdManager::AdMode::Dummy, "Dummy"},
        {Mabble::AdManager::AdMode::Demo, "Demo"},
        {Mabble::AdManager::AdMode::SameAsRelease, "SameAsRelease"}};
};
