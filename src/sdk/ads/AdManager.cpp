/*
 * Serves banner, interstitial and rewarded adverts through one mediation object and tells callers
 * how their requests ended. Init comes first, then InitAdMediation chooses the mediation and hooks
 * up its events, then InitAdUnits starts the loads; until then show requests are refused. Events
 * that matter to callers are queued for the main thread, where the Handle methods finish the
 * request from the key and callbacks stored when it was made. Interstitials and rewarded videos
 * are loaded ahead of time, and again through Rerequest after a failure or a close. Queued work
 * and timers hold a weak token, so they do nothing once the manager's token has been replaced.
 */
#include "sdk/ads/AdManager.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Trace.h"
#include "platform/device/ApplicationEvents.h"
#include "sdk/ads/ConditionFactory.h"
#include "sdk/ads/DummyAdMediation.h"
#include "sdk/device/MainThreadActionContainer.h"
#include "sdk/storage/UserDataManager.h"

namespace Mabble {

namespace {
// The desktop game is never a store release: it plays the development build's advert mode.
constexpr bool kIsDevelopmentBuild = true;

// No error means success: "ok" is true exactly when `error` is empty, and the "error" name is
// added only to a failure, as in ok false with error "NotAvailable".
void TraceResult(const char* kind, const std::string& key, std::optional<AdManager::Error> error) {
    nlohmann::json fields{{"kind", kind}, {"key", key}, {"ok", !error}};
    if (error) fields["error"] = ToString(*error);
    platform::Trace::Write("ad_result", std::move(fields));
}
}  // namespace

// The quoted names are what the visitor knows each setting by, so data stored under a name stops
// matching if it is changed here. Run state such as the mediation, the stored callbacks and the
// isInited flags is not visited.
void AdManager::Fields(platform::FieldVisitor& v) {
    v("isAvailable", isAvailable);
    v("intervalToRerequest", intervalToRerequest);
    v("setsDefaultConditions", setsDefaultConditions);
    v("mediationType", mediationType);
    v("mopubAdIdsForAndroid", mopubAdIdsForAndroid);
    v("mopubAdIdsForIos", mopubAdIdsForIos);
    v("maxAdIdsForAndroid", maxAdIdsForAndroid);
    v("maxAdIdsForIos", maxAdIdsForIos);
    v("usesBanner", usesBanner);
    v("showsBannerOnOpen", showsBannerOnOpen);
    v("bannerPosition", bannerPosition);
    v("bannerBackgroundColor", bannerBackgroundColor);
    v("usesInterstitial", usesInterstitial);
    v("usesRewardBasedVideo", usesRewardBasedVideo);
    v("showsDebugLog", showsDebugLog);
    v("modeInDevelopmentBuild", modeInDevelopmentBuild);
    v("dummyAdsTemplate", dummyAdsTemplate);
}

void AdManager::Init() {
    if (isInitialized) return;
    isInitialized = true;
    isInitedAdMediation = false;
    isInitedAdUnits = false;
    // Replacing the token expires the weak copies handed out before, which is how callbacks and
    // timers from an earlier setup are cut off. It must exist before RegisterCallbacks or
    // Rerequest copies it.
    alive = std::make_shared<AdManager*>(this);
    if (setsDefaultConditions)
        SetConditionToShow(DefaultInterstitialAdKey, DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds());
}

void AdManager::Reset() {
    // The scheduler sits on an object that survives scene loads, so it has to be destroyed before
    // the assignment below replaces the pointer to it.
    if (scheduler) platform::Destroy(scheduler->gameObject());
    std::shared_ptr<AdManager> fresh = Load();
    *this = std::move(*fresh);
    // Init returns at once if isInitialized is set, so the new token and default condition depend
    // on the freshly loaded state having it false.
    Init();
}

// The answer covers more than interstitials: SetAdMediation uses it to choose the mediation for
// every advert kind, and HideRewardBasedVideo checks it too.
bool AdManager::ShouldUseDummyInterstitialAds() const {
    return kIsDevelopmentBuild && modeInDevelopmentBuild == AdMode::Dummy;
}

void AdManager::SetAdMediation() {
    if (ShouldUseDummyInterstitialAds()) {
        DummyAds* overlay = nullptr;
        if (!dummyAdsTemplate.empty())
            if (auto t = platform::Resources::TryLoad<platform::Template>(dummyAdsTemplate))
                if (platform::SceneObject* obj = platform::Instantiate(t))
                    overlay = obj->GetComponentInChildren<DummyAds>(true);
        // The overlay may still be null here, when no template is named, it does not load, or it
        // holds no DummyAds. The dummy mediation is made all the same.
        adMediation = std::make_shared<DummyAdMediation>(overlay, RunningPlatform(), mediationType);
        if (overlay)
            overlay->onClose = [](DummyAds::AdType type) {
                // Any type other than Interstitial is closed as a rewarded video. The manager is
                // looked up through Instance() when the overlay closes, so the callback keeps no
                // pointer to it.
                if (type == DummyAds::AdType::Interstitial)
                    AdManager::Instance().HideInterstitial();
                else
                    AdManager::Instance().HideRewardBasedVideo();
            };
        return;
    }
    // The demo placements of development builds are not kept in this build: the release sets
    // stand in for them.
    for (const AdMediationRecord* record : {&mopubAdIdsForAndroid, &mopubAdIdsForIos, &maxAdIdsForAndroid, &maxAdIdsForIos}) {
        // The first record that fits both the running platform and the mediation type, and that
        // yields a clone, wins. One that fits but gives no clone does not end the search; the next
        // record is tried.
        if (record->Platform != RunningPlatform() || record->Type != mediationType) continue;
        // Trimming works on a copy, so the configured record keeps its text as it was entered.
        AdMediation candidate(*record);
        candidate.Trim();
        if (auto clone = candidate.Clone()) {
            adMediation = std::move(clone);
            return;
        }
    }
    platform::Log::Error("You must set valid ids.");
    // InitAdMediation dereferences adMediation without a check, so an object is needed even when
    // no record fits.
    adMediation = std::make_shared<AdMediation>(AdMediationType::MopubWaterfall, RuntimePlatform::LinuxEditor,
                                                "unexpected", "unexpected", "unexpected");
}

void AdManager::InitAdMediation() {
    if (isInitedAdMediation) return;
    // Set before the work starts, so a second call, even one made from inside the steps below,
    // does not register the callbacks twice.
    isInitedAdMediation = true;
    SetAdMediation();
    // The callbacks go in before InitSdk, so an event raised while the SDK starts already finds
    // its listener.
    RegisterCallbacks();
    platform::Trace::Write("ad_start", {{"step", "mediation"}, {"mediation", adMediation->TypeName()}});
    adMediation->InitSdk();
    platform::Log::Info(std::string("AdManager.InitAdMediation: ") + adMediation->TypeName());
}

void AdManager::InitAdUnits() {
    // Without a mediation the flag stays false, so a call made after InitAdMediation can still do
    // the work.
    if (isInitedAdUnits || !adMediation) return;
    MainThreadActionContainer::Instance();
    if (usesBanner) adMediation->InitBanner();
    if (usesInterstitial) {
        adMediation->InitInterstitial();
        // Loaded now rather than on request: EnsureCanShowInterstitial accepts only an advert that
        // is already loaded.
        adMediation->LoadInterstitial();
    }
    if (usesRewardBasedVideo) {
        adMediation->InitRewardedAd();
        adMediation->LoadRewardedAd();
    }
    isInitedAdUnits = true;
    platform::Trace::Write("ad_start", {{"step", "units"}});
    // Has to follow isInitedAdUnits = true, because _ShowBanner refuses with NotInitedYet while it
    // is false. The consent and condition checks apply to this opening banner as well.
    if (usesBanner && showsBannerOnOpen) ShowBannerWithKey(DefaultBannerAdKey, bannerPosition);
}

void AdManager::RegisterCallbacks() {
    std::weak_ptr<AdManager*> token = alive;
    // Work that reaches callers, the trace or scene objects waits for the main thread.
    auto onMain = [token](std::function<void(AdManager&)> work) {
        // The token is locked when the work runs, not when it is queued, so work left over from
        // before a Reset is dropped. The manager is then reached through the token's pointer.
        MainThreadActionContainer::AddActionOnUpdate([token, work = std::move(work)] {
            if (auto self = token.lock()) work(**self);
        });
    };
    AdMediation& m = *adMediation;
    // The log line is written as the event arrives; only the handler waits for the main thread.
    // The other listeners follow the same split, and those with nothing but a log line queue
    // nothing.
    m.OnBannerLoaded.Add([this, onMain](std::string id) {
        Log("OnBannerLoaded: " + id);
        onMain([id](AdManager& a) { a.HandleBannerLoaded(id); });
    });
    m.OnBannerFailed.Add([this, onMain](std::string id, std::string error) {
        Log("OnBannerFailed: " + id + " error: " + error);
        onMain([id, error](AdManager& a) { a.HandleBannerFailed(id, error); });
    });
    m.OnBannerClicked.Add([this](std::string id) { Log("OnBannerClicked: " + id); });
    m.OnInterstitialLoaded.Add([this](std::string id) { Log("OnInterstitialLoaded: " + id); });
    m.OnInterstitialFalied.Add([this, onMain](std::string id, std::string error) {
        Log("OnInterstitialFailed: " + id + " error: " + error);
        onMain([id, error](AdManager& a) { a.HandleInterstitialFailed(id, error); });
    });
    m.OnInterstitialShown.Add([this, onMain](std::string id) {
        Log("OnInterstitialShown: " + id);
        onMain([id](AdManager& a) { a.HandleInterstitialShown(id); });
    });
    m.OnInterstitialClicked.Add([this, onMain](std::string id) {
        Log("OnInterstitialClicked: " + id);
        onMain([id](AdManager& a) { a.HandleInterstitialClicked(id); });
    });
    m.OnInterstitialHidden.Add([this, onMain](std::string id) {
        Log("OnInterstitialHidden: " + id);
        onMain([id](AdManager& a) { a.HandleInterstitialHidden(id); });
    });
    m.OnRewardedAdLoaded.Add([this](std::string id) { Log("OnRewardedAdLoaded: " + id); });
    m.OnRewardedAdFailed.Add([this, onMain](std::string id, std::string error) {
        Log("OnRewardedAdFailed: " + id + " error: " + error);
        onMain([id, error](AdManager& a) { a.HandleRewardedFailed(id, error); });
    });
    m.OnRewardedAdShown.Add([this, onMain](std::string id) {
        Log("OnRewardedAdShown: " + id);
        // Cleared as the event arrives, so a click queued after it is counted as the first of this
        // advert.
        isRewardBasedVideoClicked = false;
        onMain([id](AdManager& a) { a.HandleRewardedShown(id); });
    });
    m.OnRewardedAdClicked.Add([this, onMain](std::string id) {
        Log("OnRewardedAdClicked: " + id);
        onMain([id](AdManager& a) { a.HandleRewardedClicked(id); });
    });
    m.OnRewardedAdReceivedReward.Add([this](std::string id, AdReward r) {
        Log("OnRewardedAdReceivedReward: " + id + " label:" + r.Label + " amount:" + std::to_string(r.Amount));
        // Stored at once instead of being queued. HandleRewardedHidden runs from the queue and
        // reads this to tell a finished video from a skipped one, so the reward counts if it
        // arrives at any time before that handler runs.
        reward = r;
    });
    m.OnSdkInitialized.Add([this, onMain](ConsentDialogState state) {
        Log("OnSdkInitialized: consent dialog " + std::to_string(static_cast<int>(state)));
        onMain([state](AdManager& a) { a.HandleSdkInitialized(state); });
    });
    m.OnRewardedAdHidden.Add([this, onMain](std::string id) {
        Log("OnRewardedAdHidden: " + id);
        onMain([id](AdManager& a) { a.HandleRewardedHidden(id); });
    });
}

void AdManager::HandleSdkInitialized(ConsentDialogState state) {
    static const char* const names[] = {"Unknown", "Applies", "DoesNotApply"};
    int index = static_cast<int>(state);
    // The range check keeps a state outside the table from reading past its end: value 1 is traced
    // as "Applies", value 3 as "Other".
    platform::Trace::Write("ad_start", {{"step", "sdk"}, {"consent_dialog", index >= 0 && index < 3 ? names[index] : "Other"}});
    OnAdMediationInitialized(state);
}

void AdManager::SetHasUserConsent(bool consent) {
    // Consent given before InitAdMediation has made a mediation is not remembered here; the caller
    // has to pass it again afterwards.
    if (adMediation) adMediation->SetHasUserConsent(consent);
}

void AdManager::Log(const std::string& line) const {
    if (showsDebugLog && kIsDevelopmentBuild) platform::Log::Info(line);
}

bool AdManager::InternetReachable() const {
    // A set isInternetReachable function takes the place of the platform's own answer.
    return isInternetReachable ? isInternetReachable() : platform::ApplicationEvents::InternetReachable();
}

void AdManager::StartConsent() const {
    if (initConsent) initConsent();
}

// Schedules one of the mediation's load methods, given as a member pointer, after
// intervalToRerequest. A load that fails comes back here through its Handle method, so attempts go
// on at that interval until one succeeds.
void AdManager::Rerequest(void (AdMediation::*load)()) {
    std::weak_ptr<AdManager*> token = alive;
    auto again = [token, load] {
        if (auto self = token.lock())
            if (auto& m = (*self)->adMediation) ((*m).*load)();
    };
    float seconds = static_cast<float>(intervalToRerequest.ToTotalSeconds());
    // On an object that survives scene loads: a load that a scene change dropped would leave the
    // advert kind without an advert for the rest of the run.
    if (!scheduler) scheduler = AdTimer::CreatePersistent("AdRequestScheduler");
    // With no scheduler to be had, the load starts right away, so the advert kind is not left
    // without one.
    if (scheduler)
        scheduler->After(seconds, true, again);
    else
        again();
}

// ---- conditions ----

bool AdManager::ShouldShowAd(const std::string& key) const {
    // Showing is the default: an empty key, a key with no condition and a null condition all let
    // the advert through. Only a condition that is present and not satisfied blocks it.
    if (key.empty()) return true;
    auto it = conditionsToShow.find(key);
    return it == conditionsToShow.end() || !it->second || it->second->IsSatisfied();
}

void AdManager::SetConditionToShow(const std::string& key, ConditionPtr condition) {
    // An empty key or null condition is ignored, so passing null does not remove a condition
    // already set. A valid one replaces the earlier condition for the same key.
    if (key.empty() || !condition) return;
    conditionsToShow[key] = std::move(condition);
}

void AdManager::SetConditionToShow(const std::string& key, std::function<bool()> rule) {
    // Checked before wrapping, so an empty rule leaves the key's present condition in place.
    if (!rule) return;
    SetConditionToShow(key, ConditionFactory::Wrapped(std::move(rule)));
}

std::chrono::seconds AdManager::GetTimeSpanFromLastInterstitial() const {
    // The difference is signed: a close recorded 90 seconds ago gives 90, and a recorded time
    // later than now() gives a negative span.
    return now().time() - datetimeOnLastInterstitial.time();
}

std::chrono::seconds AdManager::GetTimeSpanFromLastRewardSuccess() const {
    return now().time() - datetimeOnLastRewardSuccess.time();
}

// ---- banner ----

void AdManager::ShowBanner(Success onSuccess, Failure onFailure) {
    _ShowBanner(DefaultBannerAdKey, bannerPosition, std::move(onSuccess), std::move(onFailure));
}

void AdManager::ShowBanner(AdPosition position, Success onSuccess, Failure onFailure) {
    _ShowBanner(DefaultBannerAdKey, position, std::move(onSuccess), std::move(onFailure));
}

void AdManager::ShowBannerWithKey(const std::string& key, Success onSuccess, Failure onFailure) {
    _ShowBanner(key, bannerPosition, std::move(onSuccess), std::move(onFailure));
}

void AdManager::ShowBannerWithKey(const std::string& key, AdPosition position, Success onSuccess,
                                  Failure onFailure) {
    _ShowBanner(key, position, std::move(onSuccess), std::move(onFailure));
}

// Every ShowBanner variant ends here. Refusals reach onFailure before this returns; once
// LoadBanner is called, the outcome comes from HandleBannerLoaded or HandleBannerFailed.
void AdManager::_ShowBanner(const std::string& key, AdPosition position, Success onSuccess, Failure onFailure) {
    platform::Trace::Write("ad_request", {{"kind", "banner"}, {"key", key}});
    auto fail = [&](Error error) {
        TraceResult("banner", key, error);
        if (onFailure) onFailure(error);
    };
    if (!isAvailable || !usesBanner) return fail(Error::NotAvailable);
    if (!ConsentDecided()) {
        // The caller hears of the refusal before the consent flow starts. The request is not kept,
        // so the caller has to ask again once consent is decided.
        fail(Error::NotDecidedConsent);
        StartConsent();
        return;
    }
    if (!isInitedAdUnits) return fail(Error::NotInitedYet);
    if (!ShouldShowAd(key)) return fail(Error::SkippedByConditionToShow);
    // One banner request is tracked at a time: a new one takes over the key and both callbacks.
    bannerKey = key;
    // `fail` refers to onFailure by reference, so it must not be used after this move.
    onFailureBanner = std::move(onFailure);
    // Wrapped so that the result is traced even when the caller gave no onSuccess. The key is
    // copied, so the trace names this request whatever bannerKey holds by then.
    onSuccessBanner = [key, onSuccess = std::move(onSuccess)] {
        TraceResult("banner", key, std::nullopt);
        if (onSuccess) onSuccess();
    };
    // Kept as the new default, so later calls that name no position use this one.
    bannerPosition = position;
    adMediation->LoadBanner(position);
}

void AdManager::HandleBannerLoaded(const std::string&) {
    if (!adMediation) return;
    adMediation->ShowBanner();
    platform::Trace::Write("ad_shown", {{"kind", "banner"}, {"key", bannerKey}});
    // Taken out and cleared before the call, because the callback may ask for another banner and
    // store new callbacks, which clearing afterwards would wipe. A further load event with no new
    // request shows the banner but calls nobody.
    auto success = std::move(onSuccessBanner);
    onSuccessBanner = {};
    onFailureBanner = {};
    if (success) success();
}

void AdManager::HandleBannerFailed(const std::string&, const std::string&) {
    // Cleared before the call for the same reason as on success. Unlike the other two kinds, a
    // failed banner is not requested again from here.
    auto failure = std::move(onFailureBanner);
    onSuccessBanner = {};
    onFailureBanner = {};
    TraceResult("banner", bannerKey, Error::FailedToLoad);
    if (failure) failure(Error::FailedToLoad);
}

void AdManager::HideBanner() {
    if (!adMediation) return;
    adMediation->HideBanner();
    platform::Trace::Write("ad_closed", {{"kind", "banner"}, {"key", bannerKey}});
}

void AdManager::DestroyBanner() {
    if (adMediation) adMediation->DestroyBanner();
}

// ---- interstitial ----

AdManager::Error AdManager::EnsureCanShowInterstitial(const std::string& key) {
    // The checks run in order and the first that fails gives the reason, so missing consent is
    // reported ahead of an unmet condition.
    if (!isAvailable || !usesInterstitial) return Error::NotAvailable;
    if (!ConsentDecided()) {
        // Asking has a side effect: while consent is undecided, each call starts the consent flow,
        // here before the caller hears of the refusal.
        StartConsent();
        return Error::NotDecidedConsent;
    }
    if (!ShouldShowAd(key)) return Error::SkippedByConditionToShow;
    if (!isInitedAdUnits) return Error::NotInitedYet;
    // None is returned only with a mediation present, which is why ShowInterstitialWithKey uses
    // adMediation without a check.
    if (adMediation && adMediation->IsInterstitialLoaded) return Error::None;
    return InternetReachable() ? Error::NotLoadedYet : Error::NotInternetReachable;
}

void AdManager::ShowInterstitial(Success onSuccess, Failure onFailure) {
    ShowInterstitialWithKey(DefaultInterstitialAdKey, std::move(onSuccess), std::move(onFailure));
}

void AdManager::ShowInterstitialWithKey(const std::string& key, Success onSuccess, Failure onFailure) {
    platform::Trace::Write("ad_request", {{"kind", "interstitial"}, {"key", key}});
    Error error = EnsureCanShowInterstitial(key);
    if (error != Error::None) {
        TraceResult("interstitial", key, error);
        if (onFailure) onFailure(error);
        return;
    }
    interstitialKey = key;
    // Only onSuccess is kept. Once the advert is being shown the caller hears from it a single
    // time, when it is hidden.
    onSuccessInterstitial = std::move(onSuccess);
    isInterstitialShowing = true;
    adMediation->ShowInterstitial();
}

// This concerns loading ahead, not a caller's request, so no callback is told; the load is just
// tried again later.
void AdManager::HandleInterstitialFailed(const std::string&, const std::string& error) {
    platform::Log::Warning("interstitial advert failed: " + error);
    Rerequest(&AdMediation::LoadInterstitial);
}

void AdManager::HandleInterstitialShown(const std::string&) {
    isInterstitialClicked = false;
    platform::Trace::Write("ad_shown", {{"kind", "interstitial"}, {"key", interstitialKey}});
}

void AdManager::HandleInterstitialClicked(const std::string&) {
    // Repeated clicks on the same advert are ignored until HandleInterstitialShown clears the
    // flag.
    if (isInterstitialClicked) return;
    isInterstitialClicked = true;
}

void AdManager::HandleInterstitialHidden(const std::string&) {
    // Recorded before the caller goes on, so a condition it evaluates already sees this advert.
    NoteInterstitialClosed(UserDataManager::Instance().GetTotalGames());
    // A hidden event with no show under way leaves no trace, yet it still counts as a close and
    // still brings on the next load.
    if (isInterstitialShowing) {
        isInterstitialShowing = false;
        platform::Trace::Write("ad_closed", {{"kind", "interstitial"}, {"key", interstitialKey}});
        TraceResult("interstitial", interstitialKey, std::nullopt);
    }
    // Emptied before the call, so a callback that asks for another interstitial does not have its
    // new onSuccess wiped.
    auto success = std::move(onSuccessInterstitial);
    onSuccessInterstitial = {};
    if (success) success();
    Rerequest(&AdMediation::LoadInterstitial);
}

void AdManager::HideInterstitial() {
    // Acts in dummy mode alone; with any other mediation the call does nothing.
    if (ShouldUseDummyInterstitialAds() && adMediation) adMediation->HideInterstitial(0.0f);
}

// ---- rewarded video ----

void AdManager::ShowRewardBasedVideo(RewardSuccess onSuccess, Failure onFailure) {
    ShowRewardBasedVideoWithKey(DefaultRewardBasedVideoAdKey, std::move(onSuccess), std::move(onFailure));
}

void AdManager::ShowRewardBasedVideoWithKey(const std::string& key, RewardSuccess onSuccess, Failure onFailure) {
    platform::Trace::Write("ad_request", {{"kind", "rewarded"}, {"key", key}});
    auto fail = [&](Error error) {
        TraceResult("rewarded", key, error);
        if (onFailure) onFailure(error);
    };
    if (!isAvailable || !usesRewardBasedVideo) return fail(Error::NotAvailable);
    if (!ConsentDecided()) {
        fail(Error::NotDecidedConsent);
        StartConsent();
        return;
    }
    if (!ShouldShowAd(key)) return fail(Error::SkippedByConditionToShow);
    if (!isInitedAdUnits) return fail(Error::NotInitedYet);
    if (adMediation && adMediation->IsRewardedAdLoaded) {
        rewardKey = key;
        onSuccessRewardBasedVideo = std::move(onSuccess);
        // Both callbacks are kept, because whether the player earned the reward is known only when
        // the video is hidden.
        onFailureRewardBasedVideo = std::move(onFailure);
        isRewardShowing = true;
        // Drops any reward left from an earlier video, which would otherwise make this one count
        // as watched to the end.
        reward.reset();
        adMediation->ShowRewardedAd();
        return;
    }
    // Past this point the request failed for want of a loaded video; the reason is worked out and
    // traced just for callers that listen for failures.
    if (!onFailure) return;
    fail(InternetReachable() ? Error::NotLoadedYet : Error::NotInternetReachable);
}

void AdManager::HandleRewardedFailed(const std::string&, const std::string& error) {
    platform::Log::Warning("rewarded advert failed: " + error);
    Rerequest(&AdMediation::LoadRewardedAd);
}

void AdManager::HandleRewardedShown(const std::string&) {
    platform::Trace::Write("ad_shown", {{"kind", "rewarded"}, {"key", rewardKey}});
}

void AdManager::HandleRewardedClicked(const std::string&) {
    if (isRewardBasedVideoClicked) return;
    isRewardBasedVideoClicked = true;
}

void AdManager::HandleRewardedHidden(const std::string&) {
    // A stored reward is the sole sign that the video was watched through; without one the close
    // counts as SkippedByUser.
    bool watchedAll = reward.has_value();
    if (isRewardShowing) {
        isRewardShowing = false;
        platform::Trace::Write("ad_closed", {{"kind", "rewarded"}, {"key", rewardKey}, {"rewarded", watchedAll}});
    }
    // Both callbacks are taken out and cleared before either runs, so the one called may request
    // the next video and store its own.
    auto success = std::move(onSuccessRewardBasedVideo);
    auto failure = std::move(onFailureRewardBasedVideo);
    onSuccessRewardBasedVideo = {};
    onFailureRewardBasedVideo = {};
    if (watchedAll) {
        // Copied before the reset, so the payment survives it and cannot be made a second time by
        // a later hidden event.
        AdReward paid = *reward;
        reward.reset();
        if (success) {
            NoteRewardSuccess();
            TraceResult("rewarded", rewardKey, std::nullopt);
            success(paid);
        }
    } else if (failure) {
        TraceResult("rewarded", rewardKey, Error::SkippedByUser);
        failure(Error::SkippedByUser);
    }
    // Reached for watched and skipped videos alike, so the next one is requested whatever the
    // outcome.
    Rerequest(&AdMediation::LoadRewardedAd);
}

void AdManager::HideRewardBasedVideo() {
    // Works in dummy mode alone, and std::nullopt hands over no reward from here.
    if (ShouldUseDummyInterstitialAds() && adMediation) adMediation->HideRewardedAd(0.0f, std::nullopt);
}

// These names end up in the "ad_result" trace, so changing one changes what readers of the trace
// see. A new Error value needs its own case, or it is traced as "Unknown".
const char* ToString(AdManager::Error error) {
    switch (error) {
        case AdManager::Error::None: return "None";
        case AdManager::Error::NotAvailable: return "NotAvailable";
        case AdManager::Error::NotDecidedConsent: return "NotDecidedConsent";
        case AdManager::Error::NotInternetReachable: return "NotInternetReachable";
        case AdManager::Error::NotInitedYet: return "NotInitedYet";
        case AdManager::Error::FailedToLoad: return "FailedToLoad";
        case AdManager::Error::NotLoadedYet: return "NotLoadedYet";
        case AdManager::Error::SkippedByUser: return "SkippedByUser";
        case AdManager::Error::SkippedByConditionToShow: return "SkippedByConditionToShow";
    }
    return "Unknown";
}

}  // namespace Mabble
