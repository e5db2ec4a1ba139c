#pragma once
// Placeholder adverts drawn by the game (the DummyAds overlay): no network, and every advert
// "loads" at once. The interstitial reports itself closed one second after it opened, so the game
// goes on while its card stays up until the player closes it; the rewarded video pays when it has
// played to its end and pays nothing when closed before.
#include "platform/core/Ref.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/AdTimer.h"
#include "sdk/ads/DummyAds.h"

namespace Mabble {

class DummyAdMediation : public AdMediation {
  public:
    DummyAdMediation(DummyAds* overlay, RuntimePlatform platform, AdMediationType type);
    // The overlay goes with its mediation.
    ~DummyAdMediation() override;
    const char* TypeName() const override { return "DummyAdMediation"; }

    // Initialised at once; the placeholder has no consent dialog of its own.
    void InitSdk() override;

    void LoadBanner(AdPosition position) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void HideInterstitial(float delay) override;
    void LoadRewardedAd() override;
    void ShowRewardedAd() override;
    void HideRewardedAd(float delay, std::optional<AdReward> reward) override;

    DummyAds* overlay() const { return overlay_.get(); }
    // Seconds of real time from opening to the interstitial's closed report.
    static constexpr float InterstitialReportSeconds = 1.0f;

  private:
    // Runs `step` after `seconds` on the overlay (at once without one or for 0 s or less).
    void After(float seconds, bool realtime, std::function<void()> step);
    platform::Ref<DummyAds> overlay_;
    platform::Ref<AdTimer> timer_;  // beside the overlay, on its canvas
    AdPosition bannerPosition = AdPosition::BottomCenter;
};

}  // namespace Mabble
