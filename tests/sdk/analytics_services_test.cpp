// Start-up of the outside analytics services: consent, reconnection after long pauses, the deferred
// deep-link properties and the demo identifiers.
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/services/AnalyticsBackends.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/AnalyticsServices.h"
#include "support/PrefsFolder.h"

using namespace Mabble;
using nlohmann::json;

namespace {

// Fixture for the start-up tests. The accessors ask for the singleton on each call instead of
// keeping a reference, since Fresh() may replace the instances in the middle of a test.
class AnalyticsServicesTest : public PrefsFolderTest {
  protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        platform::Application::SetDevelopmentBuild(false);
        // One test switches to a demo identifier, which changes what counts as a valid app id, so
        // the default is put back for the tests that follow.
        platform::Application::SetIdentifier(platform::Application::DefaultIdentifier);
        Fresh();
    }
    // Puts services and managers back to the state before start-up. Tests also call it midway to
    // play a second run of the app.
    static void Fresh() {
        platform::ResetAnalyticsServices();
        AnalyticsServices::ResetInstance();
        AnalyticsManager::ResetInstance();
    }
    AnalyticsServices& services() { return AnalyticsServices::Instance(); }
    platform::AttributionService& tenjin() { return platform::AttributionService::Instance(); }
    platform::GeneralAnalyticsService& firebase() { return platform::GeneralAnalyticsService::Instance(); }
};

TEST_F(AnalyticsServicesTest, ConsentIsAppliedOnceAtStart) {
    services().InitTenjin(true);
    // The second call is ignored as a whole: it neither withdraws the consent nor connects again,
    // so the connection count stays at one.
    services().InitTenjin(false);  // the player stays opted in for this run
    EXPECT_TRUE(tenjin().OptedIn());
    EXPECT_EQ(tenjin().ConnectCount(), 1);

    services().InitFirebaseAnalytics(false);
    EXPECT_FALSE(firebase().CollectionEnabled());
    EXPECT_EQ(firebase().calls, (std::vector<json>{{{"call", "SetAnalyticsCollectionEnabled"}, {"enabled", false}}}));
    firebase().LogEvent("stage_start", json::object());  // dropped by the switched-off service
    // Started does not mean collecting: this is true although collection was refused, and although
    // the app events service has not been started.
    EXPECT_TRUE(services().IsInited());

    Fresh();
    platform::Application::SetDevelopmentBuild(true);
    services().InitFirebaseAnalytics(true);
    EXPECT_FALSE(firebase().CollectionEnabled());  // development builds never collect
}

TEST_F(AnalyticsServicesTest, OnlyAPauseOfThreeMinutesOrMoreStartsANewSession) {
    services().InitTenjin(true);
    // The limit itself counts as a long pause: 179 seconds keep the session, 180 seconds connect
    // again.
    services().OnResume(std::chrono::seconds(179));
    EXPECT_EQ(tenjin().ConnectCount(), 1);
    services().OnResume(std::chrono::seconds(180));
    EXPECT_EQ(tenjin().ConnectCount(), 2);
}

TEST_F(AnalyticsServicesTest, TheDeferredDeepLinkSetsFirstOpenAndCampaign) {
    // A row pairs the deep-link answer with the user properties it should set. Nothing is set
    // unless "is_first_session" is true, in any letter case. An organic install gets the
    // first-open time but no campaign, even when an id is present. Otherwise "campaign_id" wins
    // over the deferred link, and the link takes its place when the id is empty.
    struct Case {
        std::map<std::string, std::string> data;
        std::map<std::string, std::string> properties;  // besides the first-open time
        bool firstOpen;
    } cases[] = {
        {{{"is_first_session", "TRUE"}, {"ad_network", "Organic"}, {"campaign_id", "c1"}}, {}, true},
        {{{"is_first_session", "true"}, {"ad_network", "ads"}, {"campaign_id", "c1"}, {"deferred_deeplink_url", "u"}},
         {{"campaign_id", "c1"}}, true},
        {{{"is_first_session", "true"}, {"campaign_id", ""}, {"deferred_deeplink_url", "pincut://x"}},
         {{"campaign_id", "pincut://x"}}, true},
        {{{"is_first_session", "true"}}, {}, true},
        {{{"is_first_session", "false"}, {"campaign_id", "c1"}}, {}, false},
        {{{"campaign_id", "c1"}}, {}, false},
    };
    for (const auto& c : cases) {
        // Without a reset for each row, properties set by an earlier row would still be there and
        // the rows expecting none would fail.
        Fresh();
        services().InitTenjin(true);
        services().InitFirebaseAnalytics(true);
        // The answer has to be in place before SetDeeplink() asks for it, and both services must
        // be running by then.
        tenjin().deeplinkAnswer = c.data;
        services().SetDeeplink();
        auto properties = firebase().UserProperties();
        EXPECT_EQ(properties.count("custom_first_open_time") > 0, c.firstOpen);
        if (c.firstOpen) {
            EXPECT_EQ(properties["custom_first_open_time"], AnalyticsServices::FirstOpenTime());
            EXPECT_EQ(properties["custom_first_open_time"].size(), 10u);  // yyyyMMddHH
        }
        // The time differs from run to run, so it is checked separately and then removed. Erasing
        // a missing key does nothing, which lets rows without a first open use the same
        // comparison.
        properties.erase("custom_first_open_time");
        EXPECT_EQ(properties, c.properties);
    }
}

TEST_F(AnalyticsServicesTest, TheDeepLinkWaitsForBothServices) {
    services().InitTenjin(true);
    services().SetDeeplink();
    EXPECT_EQ(tenjin().calls.size(), 2u);  // opt in and connect; no deep-link request
    EXPECT_TRUE(log_.Contains("must be started", platform::Log::Level::Error));

    log_.Clear();
    // The same early call in a development build logs no error.
    platform::Application::SetDevelopmentBuild(true);
    services().SetDeeplink();
    EXPECT_EQ(log_.Count(platform::Log::Level::Error), 0u);

    // Setting a property before the general service started is refused.
    services().DeferredDeeplinkCallback({{"is_first_session", "true"}});
    // The callback was called directly, past the check in SetDeeplink(). Its first-session answer
    // would otherwise have set the first-open time.
    EXPECT_TRUE(firebase().UserProperties().empty());
}

TEST_F(AnalyticsServicesTest, DemoIdentifiersAndAppEventsSettings) {
    EXPECT_TRUE(AnalyticsServices::IsDemoBundleId("com.orvalia.demo"));
    EXPECT_TRUE(AnalyticsServices::IsDemoBundleId("com.orvalia.demo.pincut"));
    // The demo id matches only as a whole or when followed by a dot, so "demo2" is not taken for a
    // child of "demo".
    EXPECT_FALSE(AnalyticsServices::IsDemoBundleId("com.orvalia.demo2"));
    EXPECT_FALSE(AnalyticsServices::IsDemoBundleId("com.orvalia.pincut"));

    auto& facebook = platform::AppEventsService::Instance();
    EXPECT_TRUE(services().IsValidFacebookAnalyticsSettings());  // the build's own id
    // Settings with more than one app id are refused.
    facebook.appIds = {"1", "2"};
    EXPECT_FALSE(services().IsValidFacebookAnalyticsSettings());
    EXPECT_FALSE(AnalyticsServices::IsValidFacebookAnalyticsSettings(""));
    EXPECT_FALSE(AnalyticsServices::IsValidFacebookAnalyticsSettings("0"));
    // The demo app id is valid only together with a demo bundle identifier. The same id is refused
    // here and accepted once the identifier has been changed below.
    EXPECT_FALSE(AnalyticsServices::IsValidFacebookAnalyticsSettings(AnalyticsServices::DemoFacebookAppId));
    platform::Application::SetIdentifier("com.orvalia.demo.pincut");
    EXPECT_TRUE(AnalyticsServices::IsValidFacebookAnalyticsSettings(AnalyticsServices::DemoFacebookAppId));

    facebook.appIds = {"3141592653589793"};
    services().InitFacebookAnalytics();
    services().InitFacebookAnalytics();
    // Comparing the complete list shows that the second start added no calls.
    EXPECT_EQ(facebook.calls, (std::vector<json>{{{"call", "Init"}}, {{"call", "ActivateApp"}}}));
}

TEST_F(AnalyticsServicesTest, ActivateStartsEveryServiceThenReadsTheDeepLink) {
    AnalyticsManager::Instance().Activate(true);
    EXPECT_TRUE(log_.Contains("Initizalize AnalyticsServices."));
    EXPECT_TRUE(tenjin().OptedIn());
    EXPECT_TRUE(firebase().CollectionEnabled());
    EXPECT_TRUE(services().IsFacebookAnalyticsInited());
    // The deep link is requested last because the request needs both the attribution and the
    // general service to be running.
    EXPECT_EQ(tenjin().calls.back(), (json{{"call", "GetDeeplink"}}));
    // A desktop install's first session is organic: only the first-open time is set.
    EXPECT_EQ(firebase().UserProperties().count("custom_first_open_time"), 1u);
    EXPECT_EQ(firebase().UserProperties().count("campaign_id"), 0u);
}

}  // namespace
