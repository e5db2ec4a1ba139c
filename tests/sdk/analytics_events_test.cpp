// Event keys, their name rules, the filters and what each back-end adapter hands its service.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Trace.h"
#include "platform/services/AnalyticsBackends.h"
#include "platform/services/AnalyticsEventLog.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/BackEndAdapters.h"
#include "sdk/analytics/DefaultEventKeys.h"
#include "sdk/analytics/EventKeyFilter.h"
#include "support/PrefsFolder.h"

using namespace Mabble;
using nlohmann::json;

namespace {

// Fixture for tests that go through the analytics singletons. The services, the manager and the
// development-build flag outlive a single test, so they are reset on both sides of it: SetUp
// guards against state left by others, TearDown against leaving some behind.
class AnalyticsTest : public PrefsFolderTest {
  protected:
    void SetUp() override {
        platform::ResetAnalyticsServices();
        AnalyticsManager::ResetInstance();
        platform::Application::SetDevelopmentBuild(false);
    }
    void TearDown() override {
        platform::Application::SetDevelopmentBuild(false);
        platform::ResetAnalyticsServices();
        AnalyticsManager::ResetInstance();
        // A test's listener captures locals of the test body by reference. Those are gone once
        // TearDown runs, so the listener has to be removed before another event is traced.
        platform::Trace::SetListener(nullptr);
    }
};

TEST(EventKeyValidatorTest, NamesAreCleanedToWhatEveryServiceTakes) {
    // One row holds a raw name, the name expected after cleaning and the errors in the order they
    // are found. Bad characters are reported before a reserved prefix: "ga_x.y" first turns its
    // dot into an underscore, then gets an X in front, giving "Xga_x_y". The row with 45 letters
    // is cut to 40. Multi-byte text is checked byte by byte, so one Japanese letter yields three
    // errors, and a name with nothing usable left becomes "Invalid".
    struct Case {
        std::string name, valid;
        std::vector<std::string> errors;
    } cases[] = {
        {"ad-interstitial start", "ad_interstitial_start", {"Wrong char:-", "Wrong char: "}},
        {"firebase_level", "Xfirebase_level", {"Invalid prefix:firebase_"}},
        {"ga_x.y", "Xga_x_y", {"Wrong char:.", "Invalid prefix:ga_"}},
        {std::string(45, 'a'), std::string(40, 'a'), {"Name is too long"}},
        {"\xE3\x81\x82!", "Invalid", {"Wrong char:\xE3", "Wrong char:\x81", "Wrong char:\x82", "Wrong char:!", "Name is empty"}},
        {"stage_start", "stage_start", {}},
    };
    for (const auto& c : cases) {
        Validation v = EventKeyValidator::Instance().Validate(c.name);
        EXPECT_EQ(v.validName, c.valid) << c.name;
        EXPECT_EQ(v.errors, c.errors) << c.name;
        EXPECT_EQ(v.HasError(), !c.errors.empty());
    }
    // Keys clean their event and parameter names when they are made.
    EventKey<std::string> key("my event", "ad-key");
    EXPECT_EQ(key.EventName(), "my_event");
    EXPECT_EQ(key.ParameterNames(), std::vector<std::string>{"ad_key"});
    // The parameter types come from the template arguments of the key, while the names come from
    // the constructor, one per type.
    EXPECT_EQ(key.ParameterTypes(), std::vector<ParameterType>{ParameterType::String});
}

// A bare key for the filter tests that stores its names as given, without the cleaning EventKey
// does. The parameter count follows the list of names, so a key made from a name alone counts as
// one without arguments, and the caller must pass as many types as names.
struct Named : IEventKey {
    Named(std::string n, std::vector<std::string> ns = {}, std::vector<ParameterType> ts = {})
        : name(std::move(n)), names(std::move(ns)), types(std::move(ts)) {}
    std::string name;
    std::vector<std::string> names;
    std::vector<ParameterType> types;
    const std::string& EventName() const override { return name; }
    std::int32_t ParameterCount() const override { return static_cast<std::int32_t>(names.size()); }
    const std::vector<std::string>& ParameterNames() const override { return names; }
    const std::vector<ParameterType>& ParameterTypes() const override { return types; }
    // The index is 0 even for a key without parameters, so check the count before using it to pick
    // a name.
    std::int32_t MainParamIndex() const override { return 0; }
};

TEST(EventKeyFilterTest, FiltersCombine) {
    using namespace EventKeyFilterExtensions;
    EventKeyFilterPtr zero = std::make_shared<ZeroArgFilter>();
    // Comparing the shared pointers checks identity: a double Not hands back the original filter
    // instead of wrapping it twice.
    EXPECT_EQ(Not(Not(zero)), zero);
    auto named = std::make_shared<EventNameFilter>(std::set<std::string>{"a"});
    // The inner And already holds two filters. Adding AllFilter extends that list to three, where
    // plain nesting would leave an outer And with two.
    auto both = And(And(named, zero), std::make_shared<AllFilter>());
    EXPECT_EQ(static_cast<AndFilter&>(*both).filters.size(), 3u);  // nested Ands flattened

    // The three keys differ in one respect at a time: a1 shares its name with a but has a
    // parameter, and b has no parameters but another name. Each refusal below can therefore be
    // traced to one filter.
    Named a("a"), a1("a", {"x"}, {ParameterType::Int32}), b("b");
    EXPECT_TRUE(both->IsTargetEventKey(a));
    EXPECT_FALSE(both->IsTargetEventKey(a1));
    EXPECT_FALSE(both->IsTargetEventKey(b));
    EXPECT_TRUE(Not(named)->IsTargetEventKey(b));
    // An And without filters has no condition that could fail, so it accepts any key.
    EXPECT_TRUE(AndFilter().IsTargetEventKey(b));
    EXPECT_TRUE(OneArgFilter().IsTargetEventKey(a1));
    // A key list passes the key objects it holds, not others of the same name.
    Named aAgain = a;
    // The list goes by address. The copy aAgain has the same name and parameters as a, yet it is
    // refused.
    EventKeyListFilter list({&a});
    EXPECT_TRUE(list.IsTargetEventKey(a));
    EXPECT_FALSE(list.IsTargetEventKey(aAgain));
}

TEST_F(AnalyticsTest, AttributionForwardsItsKeyEventsWithTheMainValueAsText) {
    auto tenjin = TenjinAdapter::CreateDefault();
    EXPECT_TRUE(tenjin->SendEvent(DefaultEventKeys::PostBestScoreKey(), 120));
    // A false result means the adapter did not take the event. The call count of two after three
    // sends confirms that nothing was forwarded for it.
    EXPECT_FALSE(tenjin->SendEvent(DefaultEventKeys::StartStageKey(), "Normal:000001"));
    // This key carries two values. The service gets the stage name as the main value, not the
    // number 2.
    EXPECT_TRUE(tenjin->SendEvent(DefaultEventKeys::FirstClearStageKey(), "Normal:000003", 2));
    // Both adapters in this test write to the same service instance, so this reference also sees
    // the call made by the second adapter further down.
    auto& calls = platform::AttributionService::Instance().calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (json{{"call", "SendEvent"}, {"name", "post_best_score"}, {"value", "120"}}));
    EXPECT_EQ(calls[1]["value"], "Normal:000003");

    // Built with a key list, it forwards exactly those key objects.
    TenjinAdapter listed({&DefaultEventKeys::Play10TimesKey()});
    EXPECT_TRUE(listed.SendEvent(DefaultEventKeys::Play10TimesKey()));
    EXPECT_FALSE(listed.SendEvent(DefaultEventKeys::PostBestScoreKey(), 1));
    // A key without parameters has no main value, and the recorded call then lacks the "value"
    // member altogether.
    EXPECT_EQ(calls.back(), (json{{"call", "SendEvent"}, {"name", "play_10_times"}}));
}

TEST_F(AnalyticsTest, AppEventsUseTheirOwnNamesAndSumTheScore) {
    auto facebook = FacebookAnalyticsAdapter::CreateDefault();
    facebook->SendEvent(DefaultEventKeys::PostRateScoreKey(), 4);
    facebook->SendEvent(DefaultEventKeys::EndStageKey(), "Normal:000002", true);
    facebook->SendEvent(DefaultEventKeys::Play10TimesKey());
    auto& calls = platform::AppEventsService::Instance().calls;
    ASSERT_EQ(calls.size(), 3u);
    // The adapter translates the event and fills in more than the caller sent: the score 4 appears
    // both as the sum and as a parameter, and the maximum rating of 5 is added as a constant.
    EXPECT_EQ(calls[0], (json{{"call", "LogAppEvent"}, {"name", "fb_mobile_rate"}, {"valueToSum", 4.0},
                              {"params", {{"score", 4}, {"fb_max_rating_value", 5}}}}));
    // Booleans reach the service as numbers, so true is recorded as 1.
    EXPECT_EQ(calls[1]["params"], (json{{"fb_level", "Normal:000002"}, {"fb_success", 1}}));
    // Only an event with a score has something to sum up. A stage end has none, so the sum stays
    // null.
    EXPECT_TRUE(calls[1]["valueToSum"].is_null());
    EXPECT_TRUE(calls[2]["params"].is_null());  // no parameters: none passed
}

TEST_F(AnalyticsTest, GeneralAndEngineServicesGetOneValuePerParameter) {
    FirebaseAnalyticsAdapter::CreateDefault()->SendEvent(DefaultEventKeys::EndRewardAdKey(), "Skip", true);
    EXPECT_EQ(platform::GeneralAnalyticsService::Instance().calls.back(),
              (json{{"call", "LogEvent"}, {"name", "ad_reward_end"}, {"params", {{"ad_key", "Skip"}, {"ad_watch_all", 1}}}}));
    auto engine = EngineAnalyticsAdapter::CreateDefault();
    engine->SendEvent(DefaultEventKeys::BeginTutorialKey());
    // The score does not fit in 32 bits. Were it narrowed on the way, 5000000000 would arrive as
    // 705032704, so this guards the 64-bit path from the key to the service.
    engine->SendEvent(DefaultEventKeys::PostStageScoreKey(), "Bonus:000001", 5000000000LL, 1);
    auto& calls = platform::EngineAnalyticsService::Instance().calls;
    // The whole call is compared, which also proves that no "params" member is recorded for a key
    // without parameters.
    EXPECT_EQ(calls[0], (json{{"call", "CustomEvent"}, {"name", "tutorial_begin"}}));
    EXPECT_EQ(calls[1]["params"], (json{{"level_name", "Bonus:000001"}, {"score", 5000000000LL}, {"continue_count", 1}}));
}

TEST_F(AnalyticsTest, ReleaseBuildsSendToEveryServiceAndDevelopmentBuildsOnlyLog) {
    std::vector<json> trace;
    platform::Trace::SetListener([&](const json& line) { trace.push_back(line); });

    // The flag must be set before the first call of Instance(), because the set of adapters
    // depends on the kind of build when the manager is created.
    platform::Application::SetDevelopmentBuild(true);
    auto& debug = AnalyticsManager::Instance();
    ASSERT_EQ(debug.Adapters().size(), 1u);
    EXPECT_TRUE(debug.SendEvent(DefaultEventKeys::StartInterstitialAdKey(), "StageClear"));
    EXPECT_TRUE(log_.Contains("AnalyticsEvent:ad_interstitial_start, ad_key=StageClear"));
    EXPECT_TRUE(platform::GeneralAnalyticsService::Instance().calls.empty());

    // The reset makes the next Instance() choose its adapters afresh. The reference debug belongs
    // to the old manager and must not be used from here on.
    AnalyticsManager::ResetInstance();
    platform::Application::SetDevelopmentBuild(false);
    auto& release = AnalyticsManager::Instance();
    ASSERT_EQ(release.Adapters().size(), 5u);
    // The casts pin the order as well as the types: the log adapter comes first, then attribution,
    // general analytics, app events and the engine service.
    EXPECT_NE(dynamic_cast<LogAnalyticsAdapter*>(release.Adapters()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<TenjinAdapter*>(release.Adapters()[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<FirebaseAnalyticsAdapter*>(release.Adapters()[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<FacebookAnalyticsAdapter*>(release.Adapters()[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<EngineAnalyticsAdapter*>(release.Adapters()[4].get()), nullptr);
    release.SendEvent(DefaultEventKeys::GetSkinKey(), "ball_3", 1);
    // A count of one shows that the interstitial event sent in the development build did not reach
    // this service later either.
    EXPECT_EQ(platform::GeneralAnalyticsService::Instance().calls.size(), 1u);
    EXPECT_EQ(platform::AppEventsService::Instance().calls.back()["params"],
              (json{{"fb_content_id", "ball_3"}, {"quantity", 1}}));

    // An event no adapter takes is refused; every event sent is a trace line.
    AnalyticsManager bare;
    bare.AddAdapter(TenjinAdapter::CreateDefault());
    EXPECT_FALSE(bare.SendEvent(DefaultEventKeys::ChangeSkinKey(), "pin_2"));
    // The three lines are the interstitial event, the skin that was received and the skin change.
    // The last was refused by the only adapter, so tracing does not depend on an event being
    // taken.
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[1]["event"], "analytics");
    EXPECT_EQ(trace[1]["name"], "skin_get");
    EXPECT_EQ(trace[1]["params"], (json{{"skin_id", "ball_3"}, {"quantity", 1}}));

    // The services that took the event put it in the device's event log.
    EXPECT_GE(platform::AnalyticsEventLog::ForDataFolder().LastId(), 3);
}

TEST(DefaultEventKeysTest, ItemAndExtensionKeysAreFilledIn) {
    auto get = DefaultEventKeys::CreateGetAnyItemEventKey("virtualcoin");
    EXPECT_EQ(get.EventName(), "virtualcoin_get");
    EXPECT_EQ(get.ParameterNames(), (std::vector<std::string>{"virtualcoin_id", "quantity"}));
    EXPECT_EQ(DefaultEventKeys::CreateConsumeAnyItemEventKey("skin").EventName(), "skin_consume");
    // The extension name is put in lower case inside the event name: "Combo" gives
    // "post_ext_combo_best".
    EXPECT_EQ(DefaultEventKeys::CreateExtBestKey("Combo").EventName(), "post_ext_combo_best");
    EXPECT_EQ(DefaultEventKeys::PostStageScoreKey().EventName(), "post_score");
    // The fixed keys are one shared object per event, unlike the keys built by the Create
    // functions. Filters made from a key list compare addresses and would stop matching if each
    // call returned a new key.
    EXPECT_EQ(&DefaultEventKeys::EndStageKey(), &DefaultEventKeys::EndStageKey());
}

}  // namespace
