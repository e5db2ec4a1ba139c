// Remote configuration against a local server: typed reads, fetch outcomes and time-outs, the one
// A/B-test fetch and its listeners, and members of live components bound to remote keys.
#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/services/RemoteConfigService.h"
#include "sdk/remoteconfig/RemoteConfigManager.h"
#include "sdk/remoteconfig/RemoteConfigurable.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/PrefsFolder.h"

using namespace Mabble;
using Error = RemoteConfigManager::Error;
using State = RemoteConfigManager::FetchStateForABTest;

namespace {

// Holds one member of each type that these tests bind successfully. The server's answer leaves out
// "ratio", so that member shows what an unfetched key ends up as.
class Tuned : public platform::Component, public RemoteConfigurable {
  public:
    PLATFORM_COMPONENT_NAME(Tuned)
    bool enabled = false;
    float speed = 1.5f;
    std::int32_t lives = 3;
    std::int64_t big = 7;
    std::string title = "pincut";
    double ratio = 0.25;
    void RemoteConfigValues(RemoteConfigValueList& v) override {
        v("enabled", enabled);
        // The third argument is the remote key. This member follows "ball_speed", and a fetched
        // "speed" would not reach it.
        v("speed", speed, "ball_speed");
        v("lives", lives);
        v("big", big);
        v("title", title);
        v("ratio", ratio);
    }
};

// Binds the same key as another component.
class Rival : public platform::Component, public RemoteConfigurable {
  public:
    // The default of 9 differs from Tuned's 3, so a test can tell which component a value came
    // from.
    PLATFORM_COMPONENT_NAME(Rival)
    std::int32_t lives = 9;
    void RemoteConfigValues(RemoteConfigValueList& v) override { v("lives", lives); }
};

// Binds a vector, which has no binding, so registering a scene that contains this component throws
// std::logic_error.
class Unsupported : public platform::Component, public RemoteConfigurable {
  public:
    PLATFORM_COMPONENT_NAME(Unsupported)
    std::vector<int> list;
    void RemoteConfigValues(RemoteConfigValueList& v) override { v("list", list); }
};

class RemoteConfigTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The handler reads delay_, status_ and body_ when a request arrives, so a test changes
        // the next answer by assigning them, without restarting the server. It captures the
        // fixture, so the server must be stopped before the fixture is destroyed.
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(delay_);
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        server_.Start();
        Fresh(server_.Url("/config"));
    }
    void TearDown() override {
        // The manager goes first, then the service, and the server last, so neither outlives the
        // address it was given. The address and the development flag are static and would
        // otherwise carry over into the next test.
        RemoteConfigManager::ReleaseInstance();
        platform::RemoteConfigService::ResetInstance();
        platform::RemoteConfigService::SetAddress("");
        platform::Application::SetDevelopmentBuild(false);
        server_.Stop();
        EngineTest::TearDown();
    }
    // A new run: a fresh service and manager over the same data folder.
    RemoteConfigManager& Fresh(const std::string& address) {
        // The address has to be set before Instance() builds the new manager. The data folder is
        // left alone, so values activated earlier are still there. A reference from a previous
        // call must not be used after this line.
        RemoteConfigManager::ReleaseInstance();
        platform::RemoteConfigService::ResetInstance();
        platform::RemoteConfigService::SetAddress(address);
        auto& m = RemoteConfigManager::Instance();
        // Without this flag FetchAsyncAndActivateForABTest() does nothing and the state stays
        // Idle.
        m.isABTesting = true;
        return m;
    }
    RemoteConfigManager& manager() { return RemoteConfigManager::Instance(); }
    // Runs frames until `done` or five seconds of wall time pass.
    void FramesUntil(const std::function<bool()>& done) {
        // `done` is tested before the first frame, so no frame runs if it already holds. Running
        // out of time is not reported here; the caller's next expectation has to catch it. The
        // short sleep gives the server time to answer between frames.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Counts what reached the server, which is how tests prove that a fetch was skipped or
    // answered without a new request.
    int Requests() { return static_cast<int>(server_.Requests().size()); }

    ScopedDataFolder folder_;
    LocalHttpServer server_;
    // "lives" is 2^32 + 5 and "big" is 5000000000. Both exceed 32 bits, so narrowing shows.
    // "ratio" is missing on purpose.
    std::string body_ = R"({"enabled": true, "ball_speed": 2.75, "lives": 4294967301, "title": "cut!", "big": 5000000000})";
    int status_ = 200;
    std::chrono::milliseconds delay_{0};
};

TEST_F(RemoteConfigTest, FetchedValuesAreBoundIntoLiveComponentsWhenActivated) {
    auto* root = platform::CreateObject("tuned");
    auto* tuned = root->AddComponent<Tuned>();
    auto* child = platform::CreateObject("child");
    child->transform().SetParent(&root->transform());
    auto* hidden = child->AddComponent<Tuned>();
    // Registration takes the members' present values as defaults, here 3 for "lives", so the
    // components must exist and hold their initial values by now.
    manager().RegisterRemoteConfigValuesInCurrentScene();
    EXPECT_EQ(manager().Bindings().at("lives")->ToString(), "RemoteConfigBinding(Name:lives, DefaultValue:3)");

    bool activated = false;
    std::vector<Error> reports;
    // The pushed Error::None only marks that the callback ran; the outcome itself is in
    // `activated`.
    manager().FetchAsyncAndActivateFetched(GameTimeSpan::Zero, [&](bool ok) { activated = ok; reports.push_back(Error::None); });
    EXPECT_EQ(tuned->lives, 3);  // nothing changes before the next frames
    FramesUntil([&] { return !reports.empty(); });
    EXPECT_TRUE(activated);
    EXPECT_TRUE(tuned->enabled);
    EXPECT_FLOAT_EQ(tuned->speed, 2.75f);
    EXPECT_EQ(tuned->lives, 5);  // the low 32 bits of 2^32 + 5
    EXPECT_EQ(tuned->big, 5000000000LL);
    EXPECT_EQ(tuned->title, "cut!");
    EXPECT_DOUBLE_EQ(tuned->ratio, 0.25);  // not fetched: the registered default
    EXPECT_EQ(hidden->lives, 3);           // a child's members are not bound
    EXPECT_EQ(manager().GetInt("lives", 0), 5);
    // The full value is kept and narrowed only on reading: GetLong gives 4294967301, GetInt gives
    // 4294967301 - 4294967296 = 5.
    EXPECT_EQ(manager().GetLong("lives", 0), 4294967301LL);
    // This key was neither fetched nor registered, so the caller's default is returned and a
    // warning is logged.
    EXPECT_EQ(manager().GetString("missing", "dflt"), "dflt");
    EXPECT_TRUE(log_->Contains("does not contain the key 'missing'", platform::Log::Level::Warning));

    // The activated values are the next run's values before any fetch.
    Fresh("");
    // With an empty address and nothing registered, this text can only come from the data folder.
    EXPECT_EQ(manager().GetString("title", ""), "cut!");
}

TEST_F(RemoteConfigTest, TheLastBindingOfAKeyWinsAndUnsupportedTypesFail) {
    auto* tuned = platform::CreateObject("a")->AddComponent<Tuned>();
    auto* rival = platform::CreateObject("b")->AddComponent<Rival>();
    manager().RegisterRemoteConfigValuesInCurrentScene();
    // A null callback is accepted, so the wait below has to watch the bound member instead.
    manager().FetchAsyncAndActivateFetched(GameTimeSpan::Zero, nullptr);
    FramesUntil([&] { return rival->lives == 5; });
    EXPECT_EQ(rival->lives, 5);
    EXPECT_EQ(tuned->lives, 3);  // replaced by the later binding

    platform::CreateObject("c")->AddComponent<Unsupported>();
    try {
        // Registering again walks the whole scene, and the list is met along with the components
        // already bound.
        manager().RegisterRemoteConfigValuesInCurrentScene();
        FAIL() << "registered a list";
    } catch (const std::logic_error& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("RemoteConfigBinding currently doesn't support ")) << e.what();
    }
}

TEST_F(RemoteConfigTest, ALateAnswerReportsTimeoutThenItsOutcome) {
    delay_ = std::chrono::milliseconds(600);
    std::vector<Error> reports;
    // The answer takes 600 ms against a limit of 100 ms. The same callback is called twice, first
    // with Timeout and then with the real outcome, so callers must cope with two reports.
    manager().FetchAsync(GameTimeSpan::Zero, GameTimeSpan::CreateFromTotalSeconds(0.1f), [&](Error e) { reports.push_back(e); });
    FramesUntil([&] { return reports.size() == 2; });
    EXPECT_EQ(reports, (std::vector<Error>{Error::Timeout, Error::None}));

    // A time-out of zero never reports Timeout.
    reports.clear();
    delay_ = std::chrono::milliseconds(300);
    // The first argument, a cache expiration of zero, forces a new request although the previous
    // fetch has only just succeeded.
    manager().FetchAsync(GameTimeSpan::Zero, GameTimeSpan::Zero, [&](Error e) { reports.push_back(e); });
    FramesUntil([&] { return !reports.empty(); });
    // The extra frames give a stray second report the chance to show up.
    Frames(30);
    EXPECT_EQ(reports, (std::vector<Error>{Error::None}));
}

TEST_F(RemoteConfigTest, AFailedOrMalformedAnswerKeepsTheDefaults) {
    auto* tuned = platform::CreateObject("tuned")->AddComponent<Tuned>();
    manager().RegisterRemoteConfigValuesInCurrentScene();
    // Three ways to fail: an error status with a good body, a good status with malformed JSON, and
    // valid JSON that is an array instead of an object. They are all reported as Faulted.
    for (auto [status, body] : {std::pair{500, std::string(R"({"lives": 1})")}, std::pair{200, std::string("{lives: 1")},
                                std::pair{200, std::string("[1, 2]")}}) {
        status_ = status;
        body_ = body;
        std::vector<bool> activated;
        std::vector<Error> reports;
        manager().FetchAsync(GameTimeSpan::Zero, [&](Error e) { reports.push_back(e); });
        FramesUntil([&] { return !reports.empty(); });
        EXPECT_EQ(reports, std::vector<Error>{Error::Faulted}) << body;
        // Nothing usable was fetched, so there is nothing to activate and the bound members are
        // not written.
        EXPECT_FALSE(manager().ActivateFetched());
        EXPECT_EQ(tuned->lives, 3);
        // The registered 3 takes precedence over the -1 passed in; the caller's default counts
        // only for keys without a registered one.
        EXPECT_EQ(manager().GetInt("lives", -1), 3);  // the registered default
    }
    // No address at all: defaults only, and play goes on.
    Fresh("");
    std::vector<Error> reports;
    manager().FetchAsync([&](Error e) { reports.push_back(e); });
    FramesUntil([&] { return !reports.empty(); });
    EXPECT_EQ(reports, std::vector<Error>{Error::Faulted});
    // Holds for the whole test: neither the bad answers nor the missing address may log at error
    // level.
    EXPECT_EQ(log_->Count(platform::Log::Level::Error), 0u);
}

TEST_F(RemoteConfigTest, TheABTestFetchRunsOnceAndLateListenersHearItInTheNextFrame) {
    status_ = 500;
    int successes = 0;
    std::vector<Error> failures;
    manager().AddFetchedForABTestEventListener([&] { ++successes; }, [&](Error e) { failures.push_back(e); });
    manager().FetchAsyncAndActivateForABTest();
    // The state changes inside the call, before any frame, which is what lets the second call
    // below see a running fetch.
    EXPECT_EQ(manager().GetFetchStateForABTest(), State::Fetching);
    manager().FetchAsyncAndActivateForABTest();  // while running: nothing
    FramesUntil([&] { return !failures.empty(); });
    EXPECT_EQ(failures, std::vector<Error>{Error::Faulted});
    EXPECT_EQ(manager().GetFetchStateForABTest(), State::Error);
    manager().FetchAsyncAndActivateForABTest();  // after it finished: nothing
    Frames(5);
    // Three calls have led to one request, and a failed fetch is not tried again.
    EXPECT_EQ(Requests(), 1);

    std::vector<Error> late;
    manager().AddFetchedForABTestEventListener([] {}, [&](Error e) { late.push_back(e); });
    // A listener added after the end is not called from within the Add call itself, so the code
    // adding it can finish its own set-up first.
    EXPECT_TRUE(late.empty());
    Frames(1);
    EXPECT_EQ(late, std::vector<Error>{Error::Faulted});

    // One missing action is enough for the pair to be refused with an error log.
    manager().AddFetchedForABTestEventListener(nullptr, [](Error) {});
    EXPECT_TRUE(log_->Contains("Actions must not be null.", platform::Log::Level::Error));

    // A successful run: activated, and a listener added afterwards hears of it in the next frame.
    status_ = 200;
    // The once-only state belongs to the manager instance, so a new one may fetch again. `fresh`
    // is valid only until the next Fresh() call further down.
    auto& fresh = Fresh(server_.Url("/config"));
    fresh.FetchAsyncAndActivateForABTest();
    FramesUntil([&] { return fresh.GetFetchStateForABTest() == State::Fetched; });
    EXPECT_EQ(fresh.GetString("title", ""), "cut!");
    fresh.AddFetchedForABTestEventListener([&] { ++successes; }, [](Error) {});
    // Still zero: the first listener saw only the failure, and the new one has to wait for a
    // frame.
    EXPECT_EQ(successes, 0);
    Frames(1);
    EXPECT_EQ(successes, 1);

    // Without A/B testing configured it never runs.
    auto& off = Fresh(server_.Url("/config"));
    off.isABTesting = false;
    off.FetchAsyncAndActivateForABTest();
    EXPECT_EQ(off.GetFetchStateForABTest(), State::Idle);
}

TEST_F(RemoteConfigTest, TheCacheExpirationSparesTheServerAndDevelopmentBuildsIgnoreIt) {
    std::vector<Error> reports;
    auto twelveHours = RemoteConfigManager::DefaultCacheExpiration;
    EXPECT_EQ(manager().GetCacheExpiration(), twelveHours);
    // No frame runs between the two calls. Both callbacks still get None, while the server sees a
    // single request.
    for (int i = 0; i < 2; ++i) manager().FetchAsync(twelveHours, [&](Error e) { reports.push_back(e); });
    FramesUntil([&] { return reports.size() == 2; });
    EXPECT_EQ(reports, (std::vector<Error>{Error::None, Error::None}));
    EXPECT_EQ(Requests(), 1);

    platform::Application::SetDevelopmentBuild(true);
    EXPECT_EQ(manager().GetCacheExpiration(), GameTimeSpan::Zero);
    // This overload takes no expiration and goes by GetCacheExpiration(), which is now zero, so a
    // second request is sent.
    manager().FetchAsync([&](Error e) { reports.push_back(e); });
    FramesUntil([&] { return reports.size() == 3; });
    EXPECT_EQ(Requests(), 2);
}

}  // namespace
