// The consent flow: the region rule, the stored answers, the dialog in a sensitive region, and the
// services started with the answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/ads/ScriptedAdMediationSdk.h"
#include "platform/core/Application.h"
#include "platform/core/Trace.h"
#include "platform/device/DeviceRegion.h"
#include "platform/services/AnalyticsBackends.h"
#include "platform/services/ConsentBridge.h"
#include "platform/storage/PreferenceStore.h"
#include "sdk/ads/AdManager.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/AnalyticsServices.h"
#include "sdk/consent/ConsentChecker.h"
#include "sdk/consent/ConsentManager.h"
#include "sdk/consent/SensitiveResion.h"
#include "sdk/storage/SecurePrefs.h"
#include "support/EngineFixture.h"
#include "support/PrefsFolder.h"

using namespace Mabble;
using nlohmann::json;

namespace {

// Notes what the stored answer was when the services were started.
class ConsentProbe : public AnalyticsAdapter {
  public:
    bool _SendEvent(const IEventKey&, const std::vector<EventValue>&) override { return false; }
    void Activate(bool isConsented) override {
        activations.push_back({isConsented, ConsentManager::Instance().IsConsentedToOrvalia()});
    }
    std::vector<std::pair<bool, Ternary>> activations;
};

class ConsentTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Forget();
        platform::Trace::SetListener([this](const json& line) {
            if (line["event"] == "consent") states_.push_back(line["state"].get<std::string>() + "@" + line["region"].get<std::string>());
        });
    }
    void TearDown() override {
        platform::Trace::SetListener(nullptr);
        platform::ClearDeviceRegionOverride();
        platform::Application::SetDevelopmentBuild(false);
        Forget();
        AdManager::ReleaseInstance();
        EngineTest::TearDown();
    }
    // A new run over the same data folder.
    void Forget() {
        ConsentManager::ReleaseInstance();
        if (sdk_) {  // the service goes first: its callbacks reach the ad manager's mediation
            sdk_->WaitIdle();
            platform::AdMediationSdk::Install(nullptr);
            sdk_.reset();
        }
        AdManager::ReleaseInstance();
        platform::ConsentBridge::Calls().clear();
        AnalyticsManager::ResetInstance();
        AnalyticsServices::ResetInstance();
        platform::ResetAnalyticsServices();
        probe_ = std::make_shared<ConsentProbe>();
        AnalyticsManager::Instance().AddAdapter(probe_);
    }
    ConsentManager& Start(const std::string& region) {
        platform::SetDeviceRegionOverride(region);
        return ConsentManager::Instance();  // the first use runs the flow
    }
    ConsentManager::ConsentData Stored() {
        auto stored = SecurePrefs::LoadEncryptedObject<ConsentManager::ConsentData>(ConsentManager::ConsentKey);
        return stored ? *stored : ConsentManager::ConsentData{};
    }

    // The shipped ad manager on the scripted mediation service instead of the placeholder adverts.
    platform::ScriptedAdMediationSdk& UseScriptedMediation(platform::SdkConsentDialogState state) {
        sdk_ = std::make_shared<platform::ScriptedAdMediationSdk>();
        sdk_->consentDialogState = state;
        platform::AdMediationSdk::Install(sdk_);
        auto& ads = AdManager::Instance();
        ads.modeInDevelopmentBuild = AdManager::AdMode::SameAsRelease;
        ads.maxAdIdsForIos = {AdMediationType::ApplovinMax, RunningPlatform(), "b1", "i1", "r1"};
        return *sdk_;
    }
    // Lets the mediation service call back, then the main thread run what it queued.
    void Deliver() {
        if (sdk_) sdk_->WaitIdle();
        Frames(1);
    }
    static bool Has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    ScopedDataFolder folder_;
    std::shared_ptr<platform::ScriptedAdMediationSdk> sdk_;
    std::shared_ptr<ConsentProbe> probe_;
    std::vector<std::string> states_;
};

TEST(SensitiveRegionTest, RegionCodesCompareExactly) {
    EXPECT_TRUE(SensitiveResion::IsSensitive("DE"));
    EXPECT_FALSE(SensitiveResion::IsSensitive("de"));
    EXPECT_FALSE(SensitiveResion::IsSensitive("US"));
    EXPECT_FALSE(SensitiveResion::IsSensitive(""));
    EXPECT_EQ(SensitiveResion::SensitiveRegions().size(), 68u);
    EXPECT_EQ(platform::RegionFromLocale("de_DE.UTF-8"), "DE");
    EXPECT_EQ(platform::RegionFromLocale("de_de"), "de");
    EXPECT_EQ(platform::RegionFromLocale("sr_RS@latin"), "RS");
    EXPECT_EQ(platform::RegionFromLocale("C"), "");
}

TEST_F(ConsentTest, OutsideSensitiveRegionsTheServicesStartAtOnceConsented) {
    auto& m = Start("US");
    Frames(1);  // the flow ends as the ad mediation reports itself ready
    EXPECT_TRUE(m.IsInitialized());
    EXPECT_EQ(m.Dialog(), nullptr);
    EXPECT_EQ(probe_->activations, (std::vector<std::pair<bool, Ternary>>{{true, Ternary::Undefined}}));
    EXPECT_TRUE(platform::AttributionService::Instance().OptedIn());
    EXPECT_TRUE(m.IsDecided());
    EXPECT_EQ(Stored().IsSensitiveRegionForOrvalia, Ternary::False);
    EXPECT_EQ(states_, (std::vector<std::string>{"not_required@US", "done@US"}));
    m.Init();  // the flow ended: nothing again
    EXPECT_EQ(probe_->activations.size(), 1u);
}

TEST_F(ConsentTest, InASensitiveRegionTheDialogWaitsForTheAcceptAndStoresItFirst) {
    auto& m = Start("DE");
    ASSERT_NE(m.Dialog(), nullptr);
    EXPECT_TRUE(m.IsInitializing());
    EXPECT_FALSE(m.IsDecided());
    EXPECT_TRUE(probe_->activations.empty());  // nothing starts before the answer
    EXPECT_TRUE(m.Dialog()->Dialog()->gameObject()->activeSelf());
    EXPECT_TRUE(m.Dialog()->AcceptButton()->interactable);
    ConsentDialog* first = m.Dialog();
    m.Init();  // while the dialog is open: nothing
    EXPECT_EQ(m.Dialog(), first);
    EXPECT_EQ(m.Dialog()->AcceptButton()->onClick.Count(), 1u);

    std::vector<std::string> opened;
    platform::SetUrlOpener([&](const std::string& url) { opened.push_back(url); return true; });
    m.Dialog()->PlivacyPolicyButton()->onClick.Raise();
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{ConsentManager::PrivacyPolicyURL});

    m.Dialog()->AcceptButton()->onClick.Raise();
    EXPECT_EQ(probe_->activations, (std::vector<std::pair<bool, Ternary>>{{true, Ternary::True}}));
    EXPECT_TRUE(platform::GeneralAnalyticsService::Instance().CollectionEnabled());
    EXPECT_EQ(Stored().ConsentToOrvalia, Ternary::True);
    Frames(1);
    EXPECT_TRUE(m.IsInitialized());
    EXPECT_EQ(m.Dialog(), nullptr);  // gone with the flow
    EXPECT_EQ(states_, (std::vector<std::string>{"asking@DE", "accepted@DE", "done@DE"}));

    // The next start asks nothing.
    Forget();
    states_.clear();
    auto& next = Start("DE");
    Frames(1);
    EXPECT_EQ(next.Dialog(), nullptr);
    EXPECT_EQ(probe_->activations, (std::vector<std::pair<bool, Ternary>>{{true, Ternary::True}}));
    EXPECT_EQ(states_, (std::vector<std::string>{"decided@DE", "done@DE"}));
}

TEST_F(ConsentTest, TheRegionIsDecidedOnceUntilTheAnswersAreReset) {
    Start("US");
    Forget();
    auto& again = Start("FR");  // moved to a sensitive region: the stored decision holds
    EXPECT_EQ(again.Dialog(), nullptr);
    EXPECT_FALSE(again.IsSensitiveRegionForOrvalia());

    again.ResetConsentData();
    EXPECT_TRUE(again.IsSensitiveRegionForOrvalia());
    EXPECT_EQ(Stored().IsSensitiveRegionForOrvalia, Ternary::True);

    // A development build goes by its debug flag, never by the device, and stores that too.
    Forget();
    ConsentManager::Instance().ResetConsentData();
    ConsentManager::ReleaseInstance();
    platform::Application::SetDevelopmentBuild(true);
    platform::SetDeviceRegionOverride("DE");
    auto debug = ConsentManager::Load();
    debug->isSensitiveRegionForDebug = false;
    EXPECT_FALSE(debug->IsSensitiveRegionForOrvalia());
    debug->isSensitiveRegionForDebug = true;
    EXPECT_FALSE(debug->IsSensitiveRegionForOrvalia());
    EXPECT_EQ(Stored().IsSensitiveRegionForOrvalia, Ternary::False);
}

TEST_F(ConsentTest, AnUndefinedAnswerIsAnErrorThatEndsTheFlow) {
    auto& m = Start("DE");
    m.SetConsentToOrvalia(Ternary::Undefined);
    EXPECT_TRUE(log_->Contains("Consent.ConsentToOrvalia must not be Ternary.Undefined.", platform::Log::Level::Error));
    EXPECT_TRUE(m.IsInitialized());
    EXPECT_FALSE(m.IsInitializing());
    EXPECT_TRUE(probe_->activations.empty());
}

// The ad manager asks the consent flow: its requests fail undecided (and restart the flow) until
// the player has answered; the mediation starts with the answer and the ad units once the
// mediation's SDK has initialised.
TEST_F(ConsentTest, AdvertsWaitForTheAnswerAndTheMediationsInitialisation) {
    auto& m = Start("DE");
    auto& ads = AdManager::Instance();
    std::optional<AdManager::Error> refused;
    ads.ShowInterstitialWithKey("StageClear", [] {}, [&](AdManager::Error e) { refused = e; });
    EXPECT_EQ(refused, AdManager::Error::NotDecidedConsent);
    EXPECT_EQ(m.Dialog()->AcceptButton()->onClick.Count(), 1u);  // the flow asked again: still the one dialog
    EXPECT_FALSE(ads.IsInitedAdMediation());

    m.Dialog()->AcceptButton()->onClick.Raise();
    EXPECT_TRUE(ads.IsInitedAdMediation());
    EXPECT_FALSE(ads.IsInitedAdUnits());  // until the placeholder mediation reports itself ready
    EXPECT_EQ(platform::ConsentBridge::Calls(), std::vector<std::string>{"personalized"});
    ASSERT_NE(m.Dialog(), nullptr);
    EXPECT_TRUE(m.Dialog()->IsIndicatorRotating());
    EXPECT_FALSE(m.IsInitialized());
    Frames(1);
    EXPECT_TRUE(ads.IsInitedAdUnits());
    EXPECT_TRUE(m.IsInitialized());
    EXPECT_EQ(m.Dialog(), nullptr);
    EXPECT_EQ(ads.EnsureCanShowInterstitial(""), AdManager::Error::None);
}

// A returning player who answered, whose network step is still open, sees the busy indicator
// until the mediation's SDK has initialised.
TEST_F(ConsentTest, AReturningPlayerSeesTheIndicatorUntilTheMediationIsReady) {
    auto& prefs = platform::PreferenceStore::Current();
    for (int sensitivity : {0, 1, 2}) {
        SCOPED_TRACE(sensitivity);
        Forget();
        ConsentManager::Load()->ResetConsentData();
        auto stored = ConsentManager::Load();
        platform::SetDeviceRegionOverride("DE");
        stored->SetConsentToOrvalia(Ternary::True);
        prefs.SetInt(ApplovinConsentChecker::KeyForSensitivity, sensitivity);
        prefs.SetInt(ApplovinConsentChecker::KeyForConsent, 0);

        auto& m = ConsentManager::Instance();
        bool waits = sensitivity != 2;  // 0: never asked; 1 without consent: not decided
        ASSERT_EQ(m.Dialog() != nullptr, waits);
        if (waits) {
            EXPECT_TRUE(m.Dialog()->IsIndicatorRotating());
            EXPECT_FALSE(m.Dialog()->Dialog()->gameObject()->activeSelf());  // no question, only the wait
        }
        EXPECT_FALSE(AdManager::Instance().IsInitedAdUnits());
        Frames(1);
        EXPECT_EQ(m.Dialog(), nullptr);
        EXPECT_TRUE(AdManager::Instance().IsInitedAdUnits());
    }
}

// The network's own consent step over the mediation service, by what its SDK says of its dialog.
TEST_F(ConsentTest, TheNetworksConsentStepFollowsItsSdk) {
    using State = platform::SdkConsentDialogState;
    auto& prefs = platform::PreferenceStore::Current();
    struct Case {
        const char* region;
        State state;
        bool asksAgain;     // the dialog comes up for the network's step
        bool toldConsent;   // the service hears the player consented
        int sensitivity;    // stored for the network
    };
    for (const Case& c : {Case{"DE", State::Applies, false, true, 1}, Case{"US", State::Applies, true, true, 1},
                          Case{"US", State::DoesNotApply, false, false, 1}, Case{"US", State::Unknown, false, false, 0}}) {
        SCOPED_TRACE(std::string(c.region) + " " + std::to_string(static_cast<int>(c.state)));
        Forget();
        ConsentManager::Load()->ResetConsentData();
        prefs.DeleteKey(ApplovinConsentChecker::KeyForSensitivity);
        states_.clear();
        auto& sdk = UseScriptedMediation(c.state);
        auto& m = Start(c.region);
        if (m.Dialog() && m.Dialog()->Dialog()->gameObject()->activeSelf()) m.Dialog()->AcceptButton()->onClick.Raise();
        Deliver();
        EXPECT_EQ(m.Dialog() != nullptr, c.asksAgain);
        EXPECT_EQ(AdManager::Instance().IsInitedAdUnits(), !c.asksAgain);
        if (c.asksAgain) {
            EXPECT_EQ(states_.back(), std::string("asking_for_ads@") + c.region);
            EXPECT_FALSE(Has(sdk.Calls(), "SetHasUserConsent:true"));  // not before the player accepts
            m.Dialog()->AcceptButton()->onClick.Raise();
            Deliver();
            EXPECT_EQ(m.Dialog(), nullptr);
            EXPECT_TRUE(AdManager::Instance().IsInitedAdUnits());
        }
        EXPECT_TRUE(m.IsInitialized());
        EXPECT_EQ(Has(sdk.Calls(), "SetHasUserConsent:true"), c.toldConsent);
        EXPECT_EQ(prefs.GetInt(ApplovinConsentChecker::KeyForConsent, 0), c.toldConsent ? 1 : 0);
        EXPECT_EQ(prefs.GetInt(ApplovinConsentChecker::KeyForSensitivity, 0), c.sensitivity);
        EXPECT_TRUE(Has(sdk.Calls(), "LoadInterstitial:i1"));
    }
}

}  // namespace
