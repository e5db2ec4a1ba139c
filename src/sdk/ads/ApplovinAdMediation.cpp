/*
 * Translates between the game's advert interface and the mediation service. Requests go out
 * through Sdk(), which is looked up again on each call, so without a service they do nothing.
 * Results come back through the callbacks that InitSdk installs, so InitSdk has to run before any
 * outcome can be heard. The base class's banner flags are kept here beside the requests, while
 * interstitials and rewarded videos are passed on without touching a flag.
 */
#include "sdk/ads/ApplovinAdMediation.h"

#include "sdk/ads/AdSdkKey.h"

namespace Mabble {

// Callbacks go in before InitializeSdk, so even an immediate initialised report finds its handler.
// The handlers capture this object by bare pointer, so it must stay alive as long as the service
// can call them. With no service it returns early and no initialised event follows.
void ApplovinAdMediation::InitSdk() {
    auto* s = Sdk();
    if (!s) return;
    platform::AdMediationSdk::Callbacks c;
    c.onSdkInitialized = [this](platform::SdkConsentDialogState state) { EmitSdkInitializedEvent(state); };
    c.onBannerLoaded = [this](const std::string& id) {
        // The colour is opaque white, all four components being 1. It is set before listeners hear
        // of the load, so a banner they show at once already has it.
        if (auto* service = Sdk()) service->SetBannerBackgroundColor(id, glm::vec4(1.0f));
        EmitBannerLoadedEvent(id);
    };
    c.onBannerClicked = [this](const std::string& id) { EmitBannerClickedEvent(id); };
    c.onBannerLoadFailed = [this](const std::string& id, int code) {
        EmitBannerFailedEvent(id, "Failed:" + std::to_string(code));
    };
    c.onInterstitialLoaded = [this](const std::string& id) { EmitInterstitialLoadedEvent(id); };
    c.onInterstitialDisplayed = [this](const std::string& id) { EmitInterstitialShownEvent(id); };
    c.onInterstitialClicked = [this](const std::string& id) { EmitInterstitialClickedEvent(id); };
    c.onInterstitialHidden = [this](const std::string& id) { EmitInterstitialHiddenEvent(id); };
    c.onInterstitialLoadFailed = [this](const std::string& id, int code) {
        EmitInterstitialFailedEvent(id, "Failed:" + std::to_string(code));
    };
    // A display failure uses the same event as a load failure, and only the text tells them apart:
    // code -1 gives "FailedToPlay:-1" here and "Failed:-1" for a load.
    c.onInterstitialDisplayFailed = [this](const std::string& id, int code) {
        EmitInterstitialFailedEvent(id, "FailedToPlay:" + std::to_string(code));
    };
    c.onRewardedLoaded = [this](const std::string& id) { EmitRewardedAdLoadedEvent(id); };
    c.onRewardedDisplayed = [this](const std::string& id) { EmitRewardedAdShownEvent(id); };
    c.onRewardedClicked = [this](const std::string& id) { EmitRewardedAdClickedEvent(id); };
    c.onRewardedHidden = [this](const std::string& id) { EmitRewardedAdHiddenEvent(id); };
    c.onRewardedReceivedReward = [this](const std::string& id, const std::string& label, int amount) {
        EmitRewardedAdReceivedRewardEvent(id, AdReward(label, static_cast<float>(amount)));
    };
    c.onRewardedLoadFailed = [this](const std::string& id, int code) {
        EmitRewardedAdFailedEvent(id, "Failed:" + std::to_string(code));
    };
    c.onRewardedDisplayFailed = [this](const std::string& id, int code) {
        EmitRewardedAdFailedEvent(id, "FailedToPlay:" + std::to_string(code));
    };
    s->SetCallbacks(std::move(c));
    s->SetSdkKey(AdSdkKey());
    s->InitializeSdk();
}

// The base class gets the choice even when there is no service to pass it to.
void ApplovinAdMediation::SetHasUserConsent(bool consent) {
    AdMediation::SetHasUserConsent(consent);
    if (auto* s = Sdk()) s->SetHasUserConsent(consent);
}

platform::SdkBannerPosition ApplovinAdMediation::ConvertToMaxAdPosition(AdPosition position) {
    using P = platform::SdkBannerPosition;
    switch (position) {
        case AdPosition::TopLeft: return P::TopLeft;
        case AdPosition::TopCenter: return P::TopCenter;
        case AdPosition::TopRight: return P::TopRight;
        case AdPosition::Centered: return P::Centered;
        case AdPosition::BottomLeft: return P::BottomLeft;
        case AdPosition::BottomCenter: return P::BottomCenter;
        case AdPosition::BottomRight: return P::BottomRight;
    }
    // Reached only by a value outside the enumeration. The switch has no default label, so
    // compilers can warn when a new position lacks a case.
    return P::Centered;
}

void ApplovinAdMediation::LoadBanner(AdPosition position) {
    if (auto* s = Sdk()) s->CreateBanner(BannerId, ConvertToMaxAdPosition(position));
    IsBannerLoaded = false;
}

void ApplovinAdMediation::ShowBanner() {
    if (auto* s = Sdk()) s->ShowBanner(BannerId);
    // The request is passed on either way, but the banner counts as shown only if it was already
    // marked loaded.
    if (IsBannerLoaded) IsBannerShown = true;
}

// IsBannerLoaded stays as it is, so a loaded banner can still be destroyed after being hidden.
void ApplovinAdMediation::HideBanner() {
    if (auto* s = Sdk()) s->HideBanner(BannerId);
}

void ApplovinAdMediation::DestroyBanner() {
    // A second call in a row stops here, because the first one cleared the flag.
    if (!IsBannerLoaded) return;
    if (auto* s = Sdk()) s->DestroyBanner(BannerId);
    IsBannerLoaded = false;
    IsBannerShown = false;
}

void ApplovinAdMediation::LoadInterstitial() {
    if (auto* s = Sdk()) s->LoadInterstitial(InterstitialId);
}

void ApplovinAdMediation::ShowInterstitial() {
    if (auto* s = Sdk()) s->ShowInterstitial(InterstitialId);
}

void ApplovinAdMediation::LoadRewardedAd() {
    if (auto* s = Sdk()) s->LoadRewardedAd(RewardedVideoId);
}

void ApplovinAdMediation::ShowRewardedAd() {
    if (auto* s = Sdk()) s->ShowRewardedAd(RewardedVideoId);
}

}  // namespace Mabble
