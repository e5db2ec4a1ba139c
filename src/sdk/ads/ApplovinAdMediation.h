#pragma once
// Adverts from the mediation service (a platform component): every operation is passed on for
// the placement id of its kind, and what the service reports comes back as this object's events,
// on whichever thread the service calls from.
#include "platform/ads/AdMediationSdk.h"
#include "sdk/ads/AdMediation.h"

namespace Mabble {

class ApplovinAdMediation : public AdMediation {
  public:
    ApplovinAdMediation() { Type = AdMediationType::ApplovinMax; }
    using AdMediation::AdMediation;
    const char* TypeName() const override { return "ApplovinAdMediation"; }

    void InitSdk() override;
    void SetHasUserConsent(bool consent) override;
    void LoadBanner(AdPosition position) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void LoadRewardedAd() override;
    void ShowRewardedAd() override;

    static platform::SdkBannerPosition ConvertToMaxAdPosition(AdPosition position);

    // The service this adapter talks to; the installed one unless a test gives its own.
    platform::AdMediationSdk* sdk = nullptr;

  private:
    platform::AdMediationSdk* Sdk() const { return sdk ? sdk : platform::AdMediationSdk::Current(); }
};

}  // namespace Mabble
