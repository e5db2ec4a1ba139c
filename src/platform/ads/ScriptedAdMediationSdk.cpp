/*
 * Plays the part of an advertising service from memory. Each request is logged as text, and
 * initialising, creating, loading and showing full-screen adverts also queue an answer through
 * Later. One worker thread takes the queue in order, waits until the front entry is due and runs
 * it. The lock guards the queue, the log and the flags that Run shares with WaitIdle and the
 * destructor. Set the callbacks before the first request that is answered.
 */
#include "platform/ads/ScriptedAdMediationSdk.h"

#include "platform/core/GameThread.h"

namespace platform {

namespace {
const char* PositionName(SdkBannerPosition p) {
    switch (p) {
        case SdkBannerPosition::TopLeft: return "TopLeft";
        case SdkBannerPosition::TopCenter: return "TopCenter";
        case SdkBannerPosition::TopRight: return "TopRight";
        case SdkBannerPosition::Centered: return "Centered";
        case SdkBannerPosition::BottomLeft: return "BottomLeft";
        case SdkBannerPosition::BottomCenter: return "BottomCenter";
        case SdkBannerPosition::BottomRight: return "BottomRight";
    }
    return "Centered";
}
}  // namespace

// The capture runs GameThread::Current() on the constructing thread, and the worker adopts that
// value before delivering anything. worker_ is declared last, so the lock, queue and flags exist
// before the thread starts.
ScriptedAdMediationSdk::ScriptedAdMediationSdk()
    : worker_([this, home = GameThread::Current()] {
          GameThread::Adopt(home);
          Run();
      }) {}

// Entries still waiting are dropped, but a callback already running is finished, since join waits
// for it. The lock is released first because Run needs it to see stopping_.
ScriptedAdMediationSdk::~ScriptedAdMediationSdk() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ScriptedAdMediationSdk::Record(std::string call) {
    std::lock_guard guard(lock_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> ScriptedAdMediationSdk::Calls() const {
    std::lock_guard guard(lock_);
    return calls_;
}

void ScriptedAdMediationSdk::Later(std::function<void()> callback) {
    {
        std::lock_guard guard(lock_);
        pending_.emplace_back(std::chrono::steady_clock::now() + delay, std::move(callback));
    }
    wake_.notify_all();
}

void ScriptedAdMediationSdk::WaitIdle() {
    std::unique_lock guard(lock_);
    // Run takes an entry off the queue before calling it, so an empty queue alone could mean that
    // the last callback is still running. Called from a callback, this would wait for itself.
    idle_.wait(guard, [this] { return pending_.empty() && !delivering_; });
}

void ScriptedAdMediationSdk::Run() {
    std::unique_lock guard(lock_);
    while (true) {
        wake_.wait(guard, [this] { return stopping_ || !pending_.empty(); });
        if (stopping_) return;
        // Entries leave in the order of scheduling, not of due time: one queued at 0 ms with a
        // delay of 50, then one at 10 ms with a delay of 5, arrive in that order, both from 50 ms
        // on.
        auto due = pending_.front().first;
        if (wake_.wait_until(guard, due, [this] { return stopping_; })) return;
        auto callback = std::move(pending_.front().second);
        pending_.pop_front();
        delivering_ = true;
        // The mutex is not recursive, and a callback may itself call Later or make a request, so
        // it runs unlocked. What it queues is in place before delivering_ is cleared, which keeps
        // WaitIdle blocked through such chains.
        guard.unlock();
        if (callback) callback();
        guard.lock();
        delivering_ = false;
        if (pending_.empty()) idle_.notify_all();
    }
}

void ScriptedAdMediationSdk::SetCallbacks(Callbacks callbacks) {
    std::lock_guard guard(lock_);
    callbacks_ = std::move(callbacks);
}

void ScriptedAdMediationSdk::SetSdkKey(const std::string& key) { Record("SetSdkKey:" + key); }

void ScriptedAdMediationSdk::InitializeSdk() {
    Record("InitializeSdk");
    SdkConsentDialogState state = consentDialogState;
    Later([this, state] {
        if (callbacks_.onSdkInitialized) callbacks_.onSdkInitialized(state);
    });
}

void ScriptedAdMediationSdk::SetHasUserConsent(bool consent) {
    Record(std::string("SetHasUserConsent:") + (consent ? "true" : "false"));
}

void ScriptedAdMediationSdk::CreateBanner(const std::string& id, SdkBannerPosition position) {
    Record("CreateBanner:" + id + "@" + PositionName(position));
    // Copied at the call, so changing the settings afterwards affects later requests only.
    Outcome o = banner;
    Later([this, id, o] {
        if (o.loadErrorCode == 0) {
            if (callbacks_.onBannerLoaded) callbacks_.onBannerLoaded(id);
        } else if (callbacks_.onBannerLoadFailed) {
            callbacks_.onBannerLoadFailed(id, o.loadErrorCode);
        }
    });
}

void ScriptedAdMediationSdk::ShowBanner(const std::string& id) { Record("ShowBanner:" + id); }
void ScriptedAdMediationSdk::HideBanner(const std::string& id) { Record("HideBanner:" + id); }
void ScriptedAdMediationSdk::DestroyBanner(const std::string& id) { Record("DestroyBanner:" + id); }

void ScriptedAdMediationSdk::SetBannerBackgroundColor(const std::string& id, glm::vec4 color) {
    // All four components must equal 1 exactly; white at alpha 0.5 is logged as colour.
    bool white = color == glm::vec4(1.0f);
    Record("SetBannerBackgroundColor:" + id + (white ? "=white" : "=colour"));
}

void ScriptedAdMediationSdk::LoadInterstitial(const std::string& id) {
    Record("LoadInterstitial:" + id);
    Outcome o = interstitial;
    Later([this, id, o] {
        if (o.loadErrorCode == 0) {
            if (callbacks_.onInterstitialLoaded) callbacks_.onInterstitialLoaded(id);
        } else if (callbacks_.onInterstitialLoadFailed) {
            callbacks_.onInterstitialLoadFailed(id, o.loadErrorCode);
        }
    });
}

void ScriptedAdMediationSdk::ShowInterstitial(const std::string& id) {
    Record("ShowInterstitial:" + id);
    Outcome o = interstitial;
    Later([this, id, o] {
        if (o.displayErrorCode != 0) {
            if (callbacks_.onInterstitialDisplayFailed) callbacks_.onInterstitialDisplayFailed(id, o.displayErrorCode);
            return;
        }
        if (callbacks_.onInterstitialDisplayed) callbacks_.onInterstitialDisplayed(id);
        // Closing is queued only after the display callback has returned: with a delay of 5 ms,
        // the advert shows after about 5 ms and closes about 5 ms later.
        Later([this, id] {
            if (callbacks_.onInterstitialHidden) callbacks_.onInterstitialHidden(id);
        });
    });
}

void ScriptedAdMediationSdk::LoadRewardedAd(const std::string& id) {
    Record("LoadRewardedAd:" + id);
    Outcome o = rewarded;
    Later([this, id, o] {
        if (o.loadErrorCode == 0) {
            if (callbacks_.onRewardedLoaded) callbacks_.onRewardedLoaded(id);
        } else if (callbacks_.onRewardedLoadFailed) {
            callbacks_.onRewardedLoadFailed(id, o.loadErrorCode);
        }
    });
}

void ScriptedAdMediationSdk::ShowRewardedAd(const std::string& id) {
    Record("ShowRewardedAd:" + id);
    Outcome o = rewarded;
    Later([this, id, o] {
        if (o.displayErrorCode != 0) {
            if (callbacks_.onRewardedDisplayFailed) callbacks_.onRewardedDisplayFailed(id, o.displayErrorCode);
            return;
        }
        if (callbacks_.onRewardedDisplayed) callbacks_.onRewardedDisplayed(id);
        Later([this, id, o] {
            // The reward comes before the closing, within one step, so a handler of
            // onRewardedHidden can already know whether it was paid.
            if (o.paysReward && callbacks_.onRewardedReceivedReward)
                callbacks_.onRewardedReceivedReward(id, o.rewardLabel, o.rewardAmount);
            if (callbacks_.onRewardedHidden) callbacks_.onRewardedHidden(id);
        });
    });
}

}  // namespace platform
