/*
 * Stands in for an advert service inside the game. Loads are answered by an event within the same
 * call, and shows drive the overlay if there is one. Closing goes through After, which uses the
 * timer or runs the step directly. A rewarded video ends when the overlay calls onWatchedToEnd,
 * which leads to HideRewardedAd and its events.
 */
#include "sdk/ads/DummyAdMediation.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

namespace Mabble {

DummyAdMediation::DummyAdMediation(DummyAds* overlay, RuntimePlatform platform, AdMediationType type)
    : AdMediation(type, platform, "dummy_banner", "dummy_interstitial", "dummy_reward"), overlay_(overlay) {
    if (overlay) {
        overlay->gameObject()->SetActive(false);
        platform::Transform* root = &overlay->transform();
        while (root->parent()) root = root->parent();
        // The timer goes on the topmost object because the overlay's own object is switched off
        // between adverts. One that is already there is reused.
        timer_ = root->gameObject()->GetComponent<AdTimer>();
        if (!timer_) timer_ = root->gameObject()->AddComponent<AdTimer>();
        overlay->onWatchedToEnd = [this] { HideRewardedAd(0.0f, AdReward("Dummy", 1.0f)); };
    }
}

DummyAdMediation::~DummyAdMediation() {
    DummyAds* o = overlay_.get();
    if (!o) return;
    // The constructor's handler captures this object, so it is cleared before the overlay is
    // destroyed. Destroying the root takes the timer with it, whose waiting steps hold the same
    // pointer.
    o->onWatchedToEnd = {};
    o->onClose = {};
    platform::Transform* root = &o->transform();
    while (root->parent()) root = root->parent();
    platform::Destroy(root->gameObject());
}

void DummyAdMediation::After(float seconds, bool realtime, std::function<void()> step) {
    if (AdTimer* timer = timer_.get())
        timer->After(seconds, realtime, std::move(step));
    else
        step();
}

void DummyAdMediation::InitSdk() { EmitSdkInitializedEvent(ConsentDialogState::Unknown); }

void DummyAdMediation::LoadBanner(AdPosition position) {
    // Only remembered here; the overlay places the banner when ShowBanner runs.
    bannerPosition = position;
    IsBannerLoaded = true;
    EmitBannerLoadedEvent(BannerId);
}

void DummyAdMediation::ShowBanner() {
    if (auto* o = overlay_.get()) o->ShowBanner(bannerPosition);
}

void DummyAdMediation::HideBanner() {
    IsBannerLoaded = false;
    if (auto* o = overlay_.get()) o->HideBanner();
}

void DummyAdMediation::DestroyBanner() {
    IsBannerLoaded = false;
    IsBannerShown = false;
    if (auto* o = overlay_.get()) o->HideBanner();
}

void DummyAdMediation::LoadInterstitial() {
    IsInterstitialLoaded = true;
    EmitInterstitialLoadedEvent(InterstitialId);
}

void DummyAdMediation::ShowInterstitial() {
    if (auto* o = overlay_.get()) o->Show(DummyAds::AdType::Interstitial);
    IsInterstitialLoaded = false;
    IsInterstitialShown = true;
    EmitInterstitialShownEvent(InterstitialId);
    // Real time keeps the report coming even while game time stands still. Without a timer the
    // step runs at once, so the shown and hidden events both fire inside this call.
    After(InterstitialReportSeconds, true, [this] {
        IsInterstitialShown = false;
        EmitInterstitialHiddenEvent(InterstitialId);
    });
}

void DummyAdMediation::HideInterstitial(float delay) {
    After(delay, false, [this] {
        // The overlay is looked up when the step runs, as it may have gone during the delay.
        // Hiding by type leaves a rewarded video alone if one has replaced the interstitial.
        if (auto* o = overlay_.get()) o->Hide(DummyAds::AdType::Interstitial);
        EmitInterstitialHiddenEvent(InterstitialId);
    });
}

void DummyAdMediation::LoadRewardedAd() {
    IsRewardedAdLoaded = true;
    EmitRewardedAdLoadedEvent(RewardedVideoId);
}

void DummyAdMediation::ShowRewardedAd() {
    if (auto* o = overlay_.get()) o->Show(DummyAds::AdType::Rewarded);
    IsRewardedAdLoaded = false;
    IsRewardedAdShown = true;
    EmitRewardedAdShownEvent(RewardedVideoId);
    // Without an overlay nobody can watch: the video counts as watched at once.
    if (!overlay_) HideRewardedAd(0.0f, AdReward("Dummy", 1.0f));
}

void DummyAdMediation::HideRewardedAd(float delay, std::optional<AdReward> reward) {
    After(delay, false, [this, reward] {
        if (auto* o = overlay_.get()) o->Hide(DummyAds::AdType::Rewarded);
        // The reward is reported before the closing, so listeners know the result by the time the
        // advert is gone. An empty reward means the video was left early, and only the hidden
        // event follows.
        if (reward) EmitRewardedAdReceivedRewardEvent(RewardedVideoId, *reward);
        EmitRewardedAdHiddenEvent(RewardedVideoId);
    });
}

}  // namespace Mabble
