// The consent flow: the region rule, the stored answers, the dialog in a sensitive region, and the
// services started with the answer.
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Trace.h"
#include "platform/device/DeviceRegion.h"
#include "platform/services/AnalyticsBackends.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/AnalyticsServices.h"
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
        EngineTest::TearDown();
    }
    // A new run over the same data folder.
    void Forget() {
        ConsentManager::ReleaseInstance();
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

    ScopedDataFolder folder_;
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
    EXPECT_TRUE(m.IsInitialized());
    EXPECT_EQ(Stored().ConsentToOrvalia, Ternary::True);
    Frames(1);
    EXPECT_EQ(m.Dialog(), nullptr);  // gone with the flow
    EXPECT_EQ(states_, (std::vector<std::string>{"asking@DE", "accepted@DE", "done@DE"}));

    // The next start asks nothing.
    Forget();
    states_.clear();
    auto& next = Start("DE");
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

}  // namespace
