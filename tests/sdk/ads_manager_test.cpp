// The ad manager's gates and flows, the mediation adapters over a scripted mediation service whose
// callbacks come from another thread, and the placeholder adverts drawn by the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ads/ScriptedAdMediationSdk.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/ui/RectTransform.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/ApplovinAdMediation.h"
#include "sdk/ads/ConditionFactory.h"
#include "sdk/ads/DummyAdMediation.h"
#include "sdk/ads/MopubAdMediation.h"
#include "sdk/storage/UserDataManager.h"
#include "support/EngineFixture.h"
#include "support/PrefsFolder.h"

using namespace Mabble;
using Error = AdManager::Error;

namespace {

// Fixture for tests that drive the shared ad manager frame by frame. It records trace lines so
// that tests can check what was reported as well as which actions ran.
class AdTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        UserDataManager::ReleaseInstance();
        ads().Reset();
        // The recording is emptied before the listener is attached, so tests that count events
        // start from zero.
        trace_.clear();
        platform::Trace::SetListener([this](const nlohmann::json& line) { trace_.push_back(line); });
    }
    void TearDown() override {
        // The listener holds this fixture and goes first. The manager is reset before the service
        // is destroyed, because its mediation keeps a raw pointer to that service.
        platform::Trace::SetListener(nullptr);
        ads().Reset();
        sdk_.reset();
        UserDataManager::ReleaseInstance();
        EngineTest::TearDown();
    }
    AdManager& ads() { return AdManager::Instance(); }
    void DecideConsent() {
        ads().isConsentDecided = [] { return true; };
    }
    // The manager on the scripted service, consent decided and the units started.
    platform::ScriptedAdMediationSdk& StartScripted() {
        sdk_ = std::make_unique<platform::ScriptedAdMediationSdk>();
        // Tests that leave this mode alone get the placeholder adverts instead, as DummyAdsTest
        // does.
        ads().modeInDevelopmentBuild = AdManager::AdMode::SameAsRelease;
        ads().mediationType = AdMediationType::ApplovinMax;
        // The short ids come back in the service's call log, for example "LoadInterstitial:i1",
        // which is what the tests count.
        ads().maxAdIdsForIos = {AdMediationType::ApplovinMax, RunningPlatform(), "b1", "i1", "r1"};
        DecideConsent();
        ads().InitAdMediation();
        // The service must be put in place after InitAdMediation has created the adapter and
        // before InitSdk first uses it. The cast is valid only because the mediation type above is
        // ApplovinMax.
        static_cast<ApplovinAdMediation*>(ads().Mediation())->sdk = sdk_.get();
        ads().Mediation()->InitSdk();
        ads().InitAdUnits();
        Deliver();
        return *sdk_;
    }
    // Lets the service's thread call back, then the main thread run what it queued.
    void Deliver() {
        // Waiting has to come before the frame. Otherwise the callbacks might not be queued yet
        // when the main thread runs its queue, and the test would depend on thread timing.
        sdk_->WaitIdle();
        Frames(1);
    }
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& l : trace_)
            if (l.value("event", "") == name) out.push_back(l);
        return out;
    }
    long Count(const std::vector<std::string>& calls, const std::string& call) {
        return std::count(calls.begin(), calls.end(), call);
    }

    ScopedDataFolder folder_;
    std::unique_ptr<platform::ScriptedAdMediationSdk> sdk_;
    std::vector<nlohmann::json> trace_;
};

// Both fields start out unset, so a request that calls neither action can't be mistaken for a
// refusal.
struct Outcome {
    std::optional<Error> error;
    bool succeeded = false;
};

TEST_F(AdTest, RefusalsComeInTheirOrderForEveryKind) {
    auto never = ConditionFactory::NonSatisfied();
    ads().SetConditionToShow("Gate", never);
    // Only a registered key can hold an advert back. An empty or unknown key lets it through.
    EXPECT_TRUE(ads().ShouldShowAd(""));
    EXPECT_TRUE(ads().ShouldShowAd("Unregistered"));
    EXPECT_FALSE(ads().ShouldShowAd("Gate"));

    // The actions refer to the local outcome, so this helper suits only requests that are answered
    // before the call returns, as the refusals here are.
    auto request = [this](const std::string& kind) {
        Outcome o;
        auto fail = [&o](Error e) { o.error = e; };
        if (kind == "banner") ads().ShowBannerWithKey("Gate", [&o] { o.succeeded = true; }, fail);
        if (kind == "interstitial") ads().ShowInterstitialWithKey("Gate", [&o] { o.succeeded = true; }, fail);
        if (kind == "rewarded") ads().ShowRewardBasedVideoWithKey("Gate", [&o](AdReward) { o.succeeded = true; }, fail);
        return o;
    };
    int consentStarts = 0;
    ads().initConsent = [&consentStarts] { ++consentStarts; };
    // Undecided consent wins over a failing condition, and asks for consent again.
    for (const char* kind : {"banner", "interstitial", "rewarded"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(request(kind).error, Error::NotDecidedConsent);
    }
    // Each of the three refused requests started the consent flow once.
    EXPECT_EQ(consentStarts, 3);

    // Decided, units not started yet: the condition is checked first except for the banner.
    DecideConsent();
    // The banner reports the missing start although the condition for "Gate" would refuse it too.
    EXPECT_EQ(request("banner").error, Error::NotInitedYet);
    EXPECT_EQ(request("interstitial").error, Error::SkippedByConditionToShow);
    EXPECT_EQ(request("rewarded").error, Error::SkippedByConditionToShow);
    // "Open" has no condition registered, so the check passes that gate and reaches the next one.
    EXPECT_EQ(ads().EnsureCanShowInterstitial("Open"), Error::NotInitedYet);

    // Switching adverts off outranks the other two reasons, since the condition still fails and
    // the units are still not started.
    ads().SetAvailable(false);
    for (const char* kind : {"banner", "interstitial", "rewarded"}) EXPECT_EQ(request(kind).error, Error::NotAvailable);
    auto results = Events("ad_result");
    // Three rounds of three kinds make nine. The direct call to EnsureCanShowInterstitial only
    // asks and adds no result line.
    ASSERT_EQ(results.size(), 9u);
    EXPECT_EQ(results[0]["kind"], "banner");
    EXPECT_EQ(results[0]["error"], "NotDecidedConsent");
    EXPECT_EQ(results[0]["ok"], false);
}

TEST_F(AdTest, ConditionsSeeTheClosedInterstitialInsideTheSuccessAction) {
    auto& sdk = StartScripted();
    EXPECT_EQ(Count(sdk.Calls(), "LoadInterstitial:i1"), 1);
    ASSERT_TRUE(ads().IsInterstitialLoaded());
    UserDataManager::Instance().IncrementGamePlayCount(3);

    auto sinceLast = ConditionFactory::IntervalFromLastInterstitialAd(30.0f, Calculator::CompareOperation::GreaterThanOrEqualTo);
    // Both start values are the opposite of what is expected or impossible, so the test also fails
    // if the success action never runs.
    bool satisfiedInside = true;
    int gamesInside = -1;
    ads().ShowInterstitialWithKey("Open", [&] {
        satisfiedInside = sinceLast->IsSatisfied();
        gamesInside = ads().GetTotalGamesOnLastInterstitial();
    }, [](Error) { FAIL() << "refused"; });
    Deliver();  // shown
    Deliver();  // hidden
    // The condition is false only if the closing was noted before the success action ran. In the
    // other order it would see the endless span of a manager that has shown nothing, and game code
    // could chain a second advert at once.
    EXPECT_FALSE(satisfiedInside);
    EXPECT_EQ(gamesInside, 3);
    ASSERT_EQ(Events("ad_shown").size(), 1u);
    EXPECT_EQ(Events("ad_closed")[0]["key"], "Open");
    EXPECT_EQ(Events("ad_result").back()["ok"], true);
    // The next one is asked for once the interval has passed.
    Frames(8);
    Deliver();
    // One load came from starting the units and one from the closing.
    EXPECT_EQ(Count(sdk.Calls(), "LoadInterstitial:i1"), 2);
    EXPECT_TRUE(ads().IsInterstitialLoaded());
}

TEST_F(AdTest, NotLoadedAdvertsNameTheNetworkState) {
    auto& sdk = StartScripted();
    (void)sdk;
    // The flags are cleared by hand, so the adapter looks unloaded without a failure having to be
    // scripted.
    ads().Mediation()->IsInterstitialLoaded = false;
    ads().Mediation()->IsRewardedAdLoaded = false;
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        ads().isInternetReachable = [online] { return online; };
        // The network is consulted to explain a missing advert: online means it is still loading,
        // offline names the connection. Both the direct check and the rewarded request must agree.
        Error expected = online ? Error::NotLoadedYet : Error::NotInternetReachable;
        EXPECT_EQ(ads().EnsureCanShowInterstitial("Open"), expected);
        std::optional<Error> rewarded;
        ads().ShowRewardBasedVideoWithKey("Open", [](AdReward) {}, [&](Error e) { rewarded = e; });
        EXPECT_EQ(rewarded, expected);
    }
}

TEST_F(AdTest, LoadFailuresAreRequestedAgainAfterTheInterval) {
    sdk_ = std::make_unique<platform::ScriptedAdMediationSdk>();
    // The failure has to be scripted before the units start, because starting them sends the first
    // load. That is why the setup is written out here and StartScripted is not used.
    sdk_->interstitial.loadErrorCode = 204;
    auto* raw = sdk_.get();
    ads().modeInDevelopmentBuild = AdManager::AdMode::SameAsRelease;
    ads().mediationType = AdMediationType::ApplovinMax;
    ads().maxAdIdsForIos = {AdMediationType::ApplovinMax, RunningPlatform(), "b1", "i1", "r1"};
    ads().usesRewardBasedVideo = false;
    DecideConsent();
    ads().InitAdMediation();
    static_cast<ApplovinAdMediation*>(ads().Mediation())->sdk = raw;
    ads().Mediation()->InitSdk();
    ads().InitAdUnits();
    Deliver();
    EXPECT_TRUE(log_->Contains("Failed:204", platform::Log::Level::Warning));
    Frames(8);  // 0.1 s
    Deliver();
    // The bound is a minimum, since each repeated load fails as well and may lead to another one.
    EXPECT_GE(Count(raw->Calls(), "LoadInterstitial:i1"), 2);
    EXPECT_FALSE(ads().IsInterstitialLoaded());
}

TEST_F(AdTest, RewardedVideosPayOnlyWhenTheRewardArrived) {
    auto& sdk = StartScripted();
    // The paid round must come first. Only then is there an earlier reward that could wrongly be
    // paid out again in the second round.
    for (bool pays : {true, false}) {
        SCOPED_TRACE(pays);
        sdk.rewarded.paysReward = pays;
        sdk.rewarded.rewardAmount = 3;
        ASSERT_TRUE(ads().IsRewardBasedVideoLoaded());
        // Taken before the show, when the last reward is still far back. A new reward resets the
        // span, so it must come out shorter.
        auto before = ads().GetTimeSpanFromLastRewardSuccess();
        std::optional<AdReward> paid;
        std::optional<Error> error;
        ads().ShowRewardBasedVideoWithKey("Coins", [&](AdReward r) { paid = r; }, [&](Error e) { error = e; });
        Deliver();
        Deliver();
        if (pays) {
            ASSERT_TRUE(paid);
            EXPECT_EQ(paid->Amount, 3.0f);
            EXPECT_EQ(paid->Label, "Coin");
            EXPECT_LT(ads().GetTimeSpanFromLastRewardSuccess(), before);
        } else {
            // Closing without a reward goes to the fail action, so a request ends in exactly one
            // of the two outcomes.
            EXPECT_EQ(error, Error::SkippedByUser);
            EXPECT_FALSE(paid);
        }
        EXPECT_EQ(Events("ad_closed").back()["rewarded"], pays);
        // The next video is loaded only after the interval, and the assertion at the top of the
        // second round needs it.
        Frames(8);
        Deliver();
    }
    // The stored reward was not carried over to the unpaid video.
    EXPECT_EQ(Events("ad_result").back()["error"], "SkippedByUser");
}

TEST_F(AdTest, TheBannerLoadsShowsAndFailsThroughItsActions) {
    auto& sdk = StartScripted();
    bool shown = false;
    ads().ShowBannerWithKey("Top", AdPosition::TopLeft, [&] { shown = true; }, {});
    Deliver();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ads().IsBannerShown());
    EXPECT_EQ(ads().BannerPosition(), AdPosition::TopLeft);
    // The asked position reaches the service at creation, as part of the recorded call.
    EXPECT_EQ(Count(sdk.Calls(), "CreateBanner:b1@TopLeft"), 1);
    EXPECT_EQ(Count(sdk.Calls(), "SetBannerBackgroundColor:b1=white"), 1);
    EXPECT_EQ(Count(sdk.Calls(), "ShowBanner:b1"), 1);

    // The first banner is already up when this request fails. A failure must also clear the shown
    // state, or the game would keep room for a banner that is gone.
    sdk.banner.loadErrorCode = 7;
    std::optional<Error> failed;
    ads().ShowBanner([] {}, [&](Error e) { failed = e; });
    Deliver();
    EXPECT_EQ(failed, Error::FailedToLoad);
    EXPECT_FALSE(ads().IsBannerShown());
}

// ---- adapters ----

TEST(AdMediationTest, FlagsAreSetBeforeTheHandlersRun) {
    AdMediation m(AdMediationType::ApplovinMax, RuntimePlatform::Android, "b", "i", "r");
    m.EmitBannerLoadedEvent("b");
    // Starts as true so that the test fails if the handler is not called. The handler reads the
    // adapter's flags while the event is still being raised.
    bool shownInside = true;
    m.OnBannerFailed.Add([&](std::string, std::string) { shownInside = m.IsBannerShown || m.IsBannerLoaded; });
    m.EmitBannerFailedEvent("b", "Failed:1");
    EXPECT_FALSE(shownInside);
    // Without handlers only the flags move.
    m.EmitRewardedAdLoadedEvent("r");
    m.EmitRewardedAdShownEvent("r");
    EXPECT_TRUE(m.IsRewardedAdLoaded && m.IsRewardedAdShown);
    // A failure clears the loaded and the shown flag together, whichever stage it came from.
    m.EmitRewardedAdFailedEvent("r", "x");
    EXPECT_FALSE(m.IsRewardedAdLoaded || m.IsRewardedAdShown);
}

TEST(AdMediationTest, TextTrimAndClone) {
    AdMediation m(AdMediationType::ApplovinMax, RuntimePlatform::Android, " b \n", "\ti", "r ");
    m.Trim();
    EXPECT_EQ(m.ToString(), "SDK [B:b, I:i, R:r]");
    // Set so that the clone has a state it must not take over. Ids and platform are copied, but
    // the clone has loaded nothing itself.
    m.IsBannerLoaded = true;
    auto clone = m.Clone();
    ASSERT_TRUE(dynamic_cast<ApplovinAdMediation*>(clone.get()));
    EXPECT_EQ(clone->Platform, RuntimePlatform::Android);
    EXPECT_EQ(clone->InterstitialId, "i");
    EXPECT_FALSE(clone->IsBannerLoaded);
    // Clone chooses the class from Type, not from the object's own class, so changing the field
    // changes what is built.
    m.Type = AdMediationType::MopubWaterfall;
    EXPECT_TRUE(dynamic_cast<MopubAdMediation*>(m.Clone().get()));

    platform::Log::Capture log;
    m.Type = static_cast<AdMediationType>(5);
    // An unknown type gives a null pointer and an error in the log, so callers have to check the
    // result.
    EXPECT_EQ(m.Clone(), nullptr);
    EXPECT_TRUE(log.Contains("Unsupported AdMediation Type", platform::Log::Level::Error));
}

TEST(ApplovinAdMediationTest, BannerCallsAndPositions) {
    using P = platform::SdkBannerPosition;
    EXPECT_EQ(ApplovinAdMediation::ConvertToMaxAdPosition(AdPosition::TopRight), P::TopRight);
    EXPECT_EQ(ApplovinAdMediation::ConvertToMaxAdPosition(AdPosition::BottomLeft), P::BottomLeft);
    // Positions outside the enum fall back to the centre.
    EXPECT_EQ(ApplovinAdMediation::ConvertToMaxAdPosition(static_cast<AdPosition>(9)), P::Centered);

    platform::ScriptedAdMediationSdk sdk;
    ApplovinAdMediation m(AdMediationType::ApplovinMax, RuntimePlatform::Android, "b", "i", "r");
    m.sdk = &sdk;
    m.DestroyBanner();  // nothing loaded: no call
    m.ShowBanner();     // asked anyway, but nothing is shown yet
    EXPECT_FALSE(m.IsBannerShown);
    // The single entry shows two things: destroying without a banner sends nothing, and showing is
    // passed on even before a load.
    EXPECT_EQ(sdk.Calls(), std::vector<std::string>{"ShowBanner:b"});
}

TEST(ApplovinAdMediationTest, ServiceCallbacksBecomeEventsOnTheServiceThread) {
    platform::ScriptedAdMediationSdk sdk;
    sdk.rewarded.rewardAmount = 3;
    sdk.interstitial.displayErrorCode = 12;
    ApplovinAdMediation m(AdMediationType::ApplovinMax, RuntimePlatform::Android, "b", "i", "r");
    m.sdk = &sdk;
    std::vector<std::string> seen;
    // The handlers run on the service's thread, because the adapter raises its events directly and
    // no frame is run here. Handlers that touch game objects must pass the work on to the main
    // thread themselves.
    std::mutex lock;
    auto note = [&](std::string s) {
        std::lock_guard g(lock);
        seen.push_back(std::move(s));
    };
    m.OnRewardedAdReceivedReward.Add([&](std::string, AdReward r) { note("reward " + std::to_string(r.Amount)); });
    m.OnInterstitialFalied.Add([&](std::string, std::string e) { note(e); });
    m.InitSdk();
    m.LoadRewardedAd();
    m.ShowRewardedAd();
    m.ShowInterstitial();
    sdk.WaitIdle();
    // The failure comes before the reward although the rewarded video was asked for first. Reading
    // the list without the lock is fine here because WaitIdle has already returned. The reward is
    // printed with six decimals by std::to_string.
    EXPECT_EQ(seen, (std::vector<std::string>{"FailedToPlay:12", "reward 3.000000"}));
    EXPECT_FALSE(m.IsRewardedAdShown);
    auto calls = sdk.Calls();
    // rfind with position 0 tests for a prefix. The key must be the first thing sent, and only its
    // length of 86 is checked, not its text.
    EXPECT_EQ(calls[0].rfind("SetSdkKey:", 0), 0u);
    EXPECT_EQ(calls[0].size(), std::string("SetSdkKey:").size() + 86);
}

// The adapter accepts the whole sequence of calls without raising a loaded event or moving a flag,
// so a manager using it finds nothing to show.
TEST(MopubAdMediationTest, NeverLoadsAnything) {
    MopubAdMediation m;
    int loaded = 0;
    m.OnInterstitialLoaded.Add([&](std::string) { ++loaded; });
    m.OnRewardedAdLoaded.Add([&](std::string) { ++loaded; });
    m.InitSdk();
    m.LoadInterstitial();
    m.LoadRewardedAd();
    m.LoadBanner(AdPosition::TopCenter);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(m.IsInterstitialLoaded || m.IsRewardedAdLoaded || m.IsBannerLoaded);
}

// ---- placeholder adverts ----

class DummyAdsTest : public AdTest {
  protected:
    // The mode in development builds is left as Reset set it, which selects the placeholders. The
    // frame lets the overlay come up before it is checked.
    DummyAdMediation& StartDummy() {
        DecideConsent();
        ads().InitAdMediation();
        ads().InitAdUnits();
        Frames(1);
        auto* dummy = dynamic_cast<DummyAdMediation*>(ads().Mediation());
        EXPECT_NE(dummy, nullptr);
        EXPECT_NE(dummy->overlay(), nullptr);
        return *dummy;
    }
    // Looks at the whole parent chain, so a button that is active inside a hidden overlay counts
    // as not shown.
    bool CloseButtonShown(DummyAdMediation& d) { return d.overlay()->closeButton->gameObject()->activeInHierarchy(); }
};

TEST_F(DummyAdsTest, TheInterstitialLetsTheGameGoOnAndClosesWhenThePlayerCloses) {
    DummyAdMediation& dummy = StartDummy();
    EXPECT_FALSE(dummy.overlay()->IsShown());
    ASSERT_TRUE(ads().IsInterstitialLoaded());
    bool goneOn = false;
    ads().ShowInterstitialWithKey("Open", [&] { goneOn = true; }, [](Error) { FAIL(); });
    Frames(1);
    EXPECT_TRUE(dummy.overlay()->IsShown());
    EXPECT_EQ(dummy.overlay()->label->text, "Dummy Interstitial Ad");
    EXPECT_FALSE(CloseButtonShown(dummy));
    // After about a second the success action has run and the closing is reported, while the
    // overlay is still on screen. The game must not wait for the overlay to vanish.
    Frames(62);
    EXPECT_TRUE(goneOn);
    EXPECT_EQ(Events("ad_closed").size(), 1u);
    EXPECT_TRUE(dummy.overlay()->IsShown());
    // The close button appears only after a further wait of up to two seconds.
    Frames(60 * 2);
    ASSERT_TRUE(CloseButtonShown(dummy));
    dummy.overlay()->OnClickCloseButton();
    Frames(1);
    EXPECT_FALSE(dummy.overlay()->IsShown());
    // The player's click only removes the overlay. The closing was reported earlier and must not
    // be counted twice.
    EXPECT_EQ(Events("ad_closed").size(), 1u);
}

TEST_F(DummyAdsTest, TheRewardedVideoPaysAtItsEndAndNothingWhenClosedEarly) {
    DummyAdMediation& dummy = StartDummy();
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch);
        ASSERT_TRUE(ads().IsRewardBasedVideoLoaded());
        std::optional<AdReward> paid;
        std::optional<Error> error;
        ads().ShowRewardBasedVideo([&](AdReward r) { paid = r; }, [&](Error e) { error = e; });
        Frames(60);
        EXPECT_TRUE(dummy.overlay()->IsShown());
        // Unlike the interstitial, the video offers its close button within the first second,
        // since leaving early is a valid outcome.
        EXPECT_TRUE(CloseButtonShown(dummy));
        EXPECT_GT(dummy.overlay()->progressFill->fillAmount, 0.15f);
        // The full length is waited on top of the second already played, so the end is passed with
        // room to spare.
        if (watch)
            Frames(static_cast<int>(dummy.overlay()->rewardedSeconds * 60));
        else
            dummy.overlay()->OnClickCloseButton();
        Frames(2);
        EXPECT_FALSE(dummy.overlay()->IsShown());
        EXPECT_EQ(paid.has_value(), watch);
        EXPECT_EQ(error, watch ? std::nullopt : std::optional<Error>(Error::SkippedByUser));
        // Gives the next video time to load for the following round.
        Frames(10);
    }
    EXPECT_EQ(Events("ad_shown").size(), 2u);
}

TEST_F(DummyAdsTest, TheBannerStripSitsAtTheAskedEdge) {
    DummyAdMediation& dummy = StartDummy();
    for (AdPosition p : {AdPosition::TopCenter, AdPosition::BottomRight}) {
        // The second pass asks for another edge while the strip is already up, so the existing
        // banner has to move.
        ads().ShowBanner(p);
        Frames(1);
        ASSERT_TRUE(dummy.overlay()->IsBannerShown());
        auto* rect = dummy.overlay()->banner->GetComponent<platform::ui::RectTransform>();
        // The anchor's y is 1 at the top of the parent and 0 at the bottom, so TopCenter gives 1
        // and BottomRight gives 0.
        EXPECT_EQ(rect->anchorMin().y, IsTop(p) ? 1.0f : 0.0f);
    }
    ads().HideBanner();
    // No frame is run in between, so hiding must take effect at once.
    EXPECT_FALSE(dummy.overlay()->IsBannerShown());
}

}  // namespace
