// The main-thread queue, the application status detector and the timed component helpers.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/device/ApplicationEvents.h"
#include "platform/services/WorkerThread.h"
#include "sdk/device/ApplicationStatusDetector.h"
#include "sdk/device/ComponentExtensions.h"
#include "sdk/device/MainThreadActionContainer.h"
#include "support/EngineFixture.h"

using namespace Mabble;
namespace ext = Mabble::ComponentExtensions;

namespace {

// Checks work that is put off to a later moment of the game loop, stepping the engine by hand with
// Frames so that time moves only when a test says so. Actions queued on the main-thread container
// wait for the matching phase of a frame, and the timed helpers run as routines on a host
// component and end with it. The status detector turns platform pause and orientation changes into
// callbacks. Most tests note what ran, and in what order, in a local variable or in calls.
class Host : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Host)
};

class SchedulingTest : public EngineTest {
  protected:
    // The scene object owns the host, so the reference is good only until that object is
    // destroyed.
    Host& MakeHost() { return *platform::CreateObject("host")->AddComponent<Host>(); }
    std::vector<std::string> calls;
};

TEST_F(SchedulingTest, ActionsFromAnotherThreadRunInTheNextUpdateInOrder) {
    MainThreadActionContainer::Instance();
    Frames(1);
    std::thread worker([this] {
        MainThreadActionContainer::AddActionOnUpdate([this] { calls.push_back("a"); });
        MainThreadActionContainer::AddActionOnUpdate([this] {
            calls.push_back("b");
            // Queued while draining: waits for the next frame.
            MainThreadActionContainer::AddActionOnUpdate([this] { calls.push_back("c"); });
        });
    });
    // Joining first means both actions are queued, and that no other thread touches calls while
    // the test reads it.
    worker.join();
    EXPECT_TRUE(calls.empty()) << "ran on the worker thread";
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SchedulingTest, AFailingActionDropsTheRestOfItsDrainOnly) {
    MainThreadActionContainer::AddActionOnUpdate([this] { calls.push_back("1"); });
    // The exception is caught by the drain and logged as an error. The action queued behind it is
    // lost, but the container goes on working in later frames.
    MainThreadActionContainer::AddActionOnUpdate([] { throw std::runtime_error("boom"); });
    MainThreadActionContainer::AddActionOnUpdate([this] { calls.push_back("dropped"); });
    Frames(1);
    MainThreadActionContainer::AddActionOnLateUpdate([this] { calls.push_back("late"); });
    MainThreadActionContainer::AddActionOnFixedUpdate([this] { calls.push_back("fixed"); });
    Frames(2);
    // The fixed action was queued after the late one yet runs before it, because a frame's fixed
    // steps come ahead of its late update.
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "fixed", "late"}));
    EXPECT_TRUE(log_->Contains("boom", platform::Log::Level::Error));
}

TEST_F(SchedulingTest, CallbacksQueuedWhileNoContainerExistsReachTheNextOne) {
    std::thread([this] { MainThreadActionContainer::AddActionOnUpdate([this] { calls.push_back("late"); }); })
        .join();
    // This frame has no container to drain the queue, so the action has to be kept until one is
    // created.
    Frames(1);
    EXPECT_TRUE(calls.empty());
    MainThreadActionContainer::Instance();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

// Games side by side in one process (the solver's worker threads): a service thread started by a game
// queues for that game, not for whichever game the process's main thread plays.
TEST_F(SchedulingTest, AServiceThreadQueuesForTheGameThatStartedIt) {
    // The main game gets a container too. Without one, a callback sent to the wrong game would
    // have nowhere to run and the last check would prove nothing.
    MainThreadActionContainer::Instance();
    std::vector<platform::Engine*> ranIn;  // the engine of the thread that ran the callback
    std::thread side([&] {
        // This engine becomes the current one of the side thread, so the Instance() call below
        // makes a container for the side game.
        platform::Engine game;
        MainThreadActionContainer::Instance();
        {
            platform::WorkerThread service;  // made by the side game
            std::promise<void> queued;
            service.Post([&] {
                MainThreadActionContainer::AddActionOnUpdate([&] { ranIn.push_back(platform::Engine::TryCurrent()); });
                queued.set_value();
            });
            // Waits until the callback is queued; otherwise the three frames below could pass
            // before it arrives.
            queued.get_future().wait();
        }
        for (int i = 0; i < 3; ++i) game.Frame(1.0 / 60.0);
        EXPECT_EQ(ranIn, (std::vector<platform::Engine*>{&game}));
    });
    side.join();
    // Gives the main game its chance to run the callback by mistake. The side engine is gone by
    // now, so only the number of entries is checked, not the pointer.
    Frames(2);
    EXPECT_EQ(ranIn.size(), 1u) << "the main game ran the side game's callback";
}

TEST_F(SchedulingTest, DoRepeatedlyCountsAndStops) {
    Host& h = MakeHost();
    std::vector<std::pair<int, double>> seen;
    ext::DoRepeatedly(h, 0.5f, true, 3, [&](int n) { seen.push_back({n, platform::Time::TimeSinceStart()}); });
    // With the immediate flag set, the first call happens inside DoRepeatedly, before any frame,
    // and the count starts at 1.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 1);
    Frames(70);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].first, 2);
    EXPECT_NEAR(seen[1].second - seen[0].second, 0.5, 0.02);
    // A call falls on the first frame after it is due and can be a little late. Two intervals can
    // add up two such delays, hence twice the tolerance.
    EXPECT_NEAR(seen[2].second - seen[0].second, 1.0, 0.04);

    int noImmediate = 0, immediateZero = 0;
    // A count of zero without the immediate call never runs the action, though a routine is still
    // returned.
    EXPECT_TRUE(ext::DoRepeatedly(h, 0.5f, false, 0, [&](int) { ++noImmediate; }));
    EXPECT_TRUE(ext::DoRepeatedly(h, 0.5f, true, 0, [&](int) { ++immediateZero; }));
    Frames(100);
    EXPECT_EQ(noImmediate, 0);
    // One call at once and three more at 0.5, 1.0 and 1.5 seconds make the four.
    EXPECT_GE(immediateZero, 4) << "the count passed 0 at once, so it never stops";
    // An interval of zero starts no routine, so the result is empty.
    EXPECT_FALSE(ext::DoRepeatedly(h, 0.0f, [&](int) {}));
}

TEST_F(SchedulingTest, DelaysAndTimedUpdates) {
    Host& h = MakeHost();
    bool now = false;
    // A delay of zero runs the action within the call and leaves no routine to return.
    EXPECT_FALSE(ext::DoAfterSeconds(h, 0, [&] { now = true; }));
    EXPECT_TRUE(now);

    // The -1 stands for an action that has not run, so it cannot pass for a frame count.
    int frames = -1;
    long start = platform::Time::FrameCount();
    ext::DoAfterFrames(h, 3, [&] { frames = static_cast<int>(platform::Time::FrameCount() - start); });
    std::vector<float> ts;
    bool finished = false;
    // The callback gets the time elapsed: 0 on the first call, and never more than the duration,
    // even if the last frame oversteps it.
    ext::DoOnEveryUpdate(h, 0.25f, [&](float t) { ts.push_back(t); }, [&] { finished = true; });
    bool fixed = false;
    // Stores whether the action runs inside a fixed step, so running at the right time but in a
    // normal update would still fail.
    ext::DoAfterSecondsOnFixedUpdate(h, 0.1f, [&] { fixed = platform::Time::InFixedStep(); });
    Frames(30);
    EXPECT_EQ(frames, 3);
    ASSERT_FALSE(ts.empty());
    EXPECT_EQ(ts.front(), 0.0f);
    for (float t : ts) EXPECT_LE(t, 0.25f);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(fixed);

    bool finishedAtOnce = false;
    EXPECT_FALSE(ext::DoOnEveryUpdate(h, 0, [](float) {}, [&] { finishedAtOnce = true; }));
    EXPECT_TRUE(finishedAtOnce);

    std::vector<int> cycles;
    ext::DoRepeatedlyOnUpdateInSeconds(h, 0.1f, {}, [&](int n) { cycles.push_back(n); });
    Frames(20);
    EXPECT_GE(cycles.size(), 2u);
    EXPECT_EQ(cycles.front(), 1);

    // A routine ends with its component.
    int after = 0;
    ext::DoRepeatedly(h, 0.1f, [&](int) { ++after; });
    // Read after the call, so an action run at once is already counted. One more call is tolerated
    // after the destroy; a routine still alive would add several in thirty frames.
    int before = after;
    platform::Destroy(h.gameObject());
    Frames(30);
    EXPECT_LE(after, before + 1);
}

TEST_F(SchedulingTest, TheStatusDetectorReportsPausesOnceAndRemovesADuplicate) {
    ApplicationStatusDetector* d = ApplicationStatusDetector::Instance();
    ASSERT_TRUE(d);
    LocalDateTime clock = LocalDateTime::Now();
    // The detector reads this clock by reference, so assigning to clock moves its time without
    // waiting.
    d->now = [&] { return clock; };
    int suspends = 0;
    std::chrono::seconds away{-1};
    d->OnSuspend.Add([&] { ++suspends; });
    d->OnResume.Add([&](std::chrono::seconds s) { away = s; });

    platform::ApplicationEvents::NotifyPause(true);
    clock = LocalDateTime(clock.time() + std::chrono::seconds(30));
    platform::ApplicationEvents::NotifyPause(true);  // already suspended: the time stays
    clock = LocalDateTime(clock.time() + std::chrono::seconds(15));
    platform::ApplicationEvents::NotifyPause(false);
    // The absence runs from the first pause: 30 + 15 = 45 seconds. Had the repeated pause
    // restarted it, the result would be 15, with two suspends.
    EXPECT_EQ(suspends, 1);
    EXPECT_EQ(away, std::chrono::seconds(45));
    EXPECT_TRUE(d->gameObject()->dontDestroyOnLoad());

    platform::SceneObject* other = platform::CreateObject("other");
    other->AddComponent<ApplicationStatusDetector>();
    Frames(1);
    EXPECT_EQ(ApplicationStatusDetector::Instance(), d);
    // Only the duplicate component is removed, since its object may carry other things.
    EXPECT_EQ(other->GetComponent<ApplicationStatusDetector>(), nullptr) << "the second detector stays";
    EXPECT_NE(platform::ActiveScene().Find("other"), nullptr) << "its object went with it";
}

TEST_F(SchedulingTest, OrientationIsWatchedOnlyWhenTwoRotationsAreAllowed) {
    platform::AutoRotation saved = platform::ApplicationEvents::Rotation();
    // Rotation() gives access to a setting shared by the process, which is why it is copied first
    // and put back at the end.
    platform::ApplicationEvents::Rotation() = {true, false, false, false};
    ApplicationStatusDetector* portraitOnly = ApplicationStatusDetector::Instance();
    EXPECT_FALSE(portraitOnly->IsWatchingOrientation());
    // Whether to watch is settled for a detector when it is created, so the old one must be gone
    // before Instance() can make one under the new setting.
    platform::Destroy(portraitOnly->gameObject());
    Frames(1);

    platform::ApplicationEvents::Rotation() = {true, false, true, true};
    ApplicationStatusDetector* d = ApplicationStatusDetector::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsWatchingOrientation());
    std::vector<platform::DeviceOrientation> changes;
    d->OnChangeOrientation.Add([&](platform::DeviceOrientation o) { changes.push_back(o); });
    platform::ApplicationEvents::SetOrientation(platform::DeviceOrientation::Portrait);
    Frames(10);
    platform::ApplicationEvents::SetOrientation(platform::DeviceOrientation::FaceUp);
    Frames(10);
    platform::ApplicationEvents::SetOrientation(platform::DeviceOrientation::LandscapeLeft);
    Frames(10);
    // Portrait brings no report as it is no change, and lying face up is not a screen rotation, so
    // only the turn to landscape is reported.
    EXPECT_EQ(changes, (std::vector<platform::DeviceOrientation>{platform::DeviceOrientation::LandscapeLeft}));
    platform::ApplicationEvents::Rotation() = saved;
    platform::ApplicationEvents::SetOrientation(platform::DeviceOrientation::Portrait);
}

}  // namespace

PLATFORM_COMPONENT(Host)
