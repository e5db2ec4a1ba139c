#pragma once
// A mediation service that plays out a script instead of talking to ad networks: loads succeed
// or fail after a delay, shown adverts close (rewarded ones after paying) after a delay, and every
// callback arrives on a worker thread of its own, as a real service's would. It records each call
// it was asked, so tests can read them. No network is involved.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdMediationSdk.h"

namespace platform {

class ScriptedAdMediationSdk : public AdMediationSdk {
  public:
    struct Outcome {
        int loadErrorCode = 0;     // 0: the load succeeds
        int displayErrorCode = 0;  // 0: the advert shows
        bool paysReward = true;    // rewarded videos: watched to the end
        int rewardAmount = 1;
        std::string rewardLabel = "Coin";
    };

    ScriptedAdMediationSdk();
    ~ScriptedAdMediationSdk() override;

    // What the next loads and shows of each kind do, and how long each step takes.
    Outcome banner, interstitial, rewarded;
    std::chrono::milliseconds delay{5};
    // What the service says of its own consent dialog when it has initialised.
    SdkConsentDialogState consentDialogState = SdkConsentDialogState::Unknown;

    void SetCallbacks(Callbacks callbacks) override;
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void SetHasUserConsent(bool consent) override;
    void CreateBanner(const std::string& id, SdkBannerPosition position) override;
    void ShowBanner(const std::string& id) override;
    void HideBanner(const std::string& id) override;
    void DestroyBanner(const std::string& id) override;
    void SetBannerBackgroundColor(const std::string& id, glm::vec4 color) override;
    void LoadInterstitial(const std::string& id) override;
    void ShowInterstitial(const std::string& id) override;
    void LoadRewardedAd(const std::string& id) override;
    void ShowRewardedAd(const std::string& id) override;

    // The calls so far, as "Name" or "Name:argument".
    std::vector<std::string> Calls() const;
    // Blocks until every callback scheduled so far has been delivered.
    void WaitIdle();
    // Delivers `callback` from the worker thread after the delay (also for the test's own clicks).
    void Later(std::function<void()> callback);

  private:
    void Record(std::string call);
    void Run();

    mutable std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::function<void()>>> pending_;
    bool delivering_ = false;
    bool stopping_ = false;
    Callbacks callbacks_;
    std::vector<std::string> calls_;
    std::thread worker_;
};

}  // namespace platform
