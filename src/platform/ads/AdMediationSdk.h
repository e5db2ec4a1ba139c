#pragma once
// The advertising mediation service as the game sees it: placements addressed by id, banners that
// are created, shown, hidden and destroyed, interstitials and rewarded videos that are loaded and
// shown, and callbacks for what happened to them. The service may call back on a thread of its own.
//
// No mediation service runs on a desktop; the game uses its own placeholder adverts there. The
// scripted form below stands in for the service wherever the game's adapter is exercised.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace platform {

enum class SdkBannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

// Whether the service's own consent dialog applies to this player, as it reports once initialised.
enum class SdkConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

class AdMediationSdk {
  public:
    // What the service reports; each takes the placement id. Set before InitializeSdk.
    struct Callbacks {
        std::function<void(SdkConsentDialogState)> onSdkInitialized;
        std::function<void(const std::string&)> onBannerLoaded, onBannerClicked;
        std::function<void(const std::string&, int)> onBannerLoadFailed;
        std::function<void(const std::string&)> onInterstitialLoaded, onInterstitialDisplayed,
            onInterstitialClicked, onInterstitialHidden;
        std::function<void(const std::string&, int)> onInterstitialLoadFailed, onInterstitialDisplayFailed;
        std::function<void(const std::string&)> onRewardedLoaded, onRewardedDisplayed, onRewardedClicked,
            onRewardedHidden;
        std::function<void(const std::string&, const std::string& label, int amount)> onRewardedReceivedReward;
        std::function<void(const std::string&, int)> onRewardedLoadFailed, onRewardedDisplayFailed;
    };

    virtual ~AdMediationSdk() = default;

    virtual void SetCallbacks(Callbacks callbacks) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    virtual void CreateBanner(const std::string& id, SdkBannerPosition position) = 0;
    virtual void ShowBanner(const std::string& id) = 0;
    virtual void HideBanner(const std::string& id) = 0;
    virtual void DestroyBanner(const std::string& id) = 0;
    virtual void SetBannerBackgroundColor(const std::string& id, glm::vec4 color) = 0;

    virtual void LoadInterstitial(const std::string& id) = 0;
    virtual void ShowInterstitial(const std::string& id) = 0;
    virtual void LoadRewardedAd(const std::string& id) = 0;
    virtual void ShowRewardedAd(const std::string& id) = 0;

    // The service of this process; null where none is installed.
    static AdMediationSdk* Current();
    static void Install(std::shared_ptr<AdMediationSdk> sdk);
};

}  // namespace platform
