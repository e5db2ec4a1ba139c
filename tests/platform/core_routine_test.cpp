// Step routines: waits in game and real time, frames, physics steps, nesting, stopping.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
// Runs coroutines on a bare component that exists to own them, and checks when each wait resumes
// and what ends it. The routines report through references to counters in the test, so a counter
// must outlive any routine that still holds it. Results are read after stepping a known number of
// frames. FrameGuard objects inside nested routines count how many suspended ones are freed when
// the chain is cut short.
class Host : public Component {
public:
    PLATFORM_COMPONENT_NAME(Host)
};

// Writes the frame number once the wait is over. A routine that is ended early leaves the variable
// untouched, so tests start it at -1 to tell the two apart.
Routine WaitThenMark(float seconds, bool realtime, long& frame) {
    if (realtime)
        co_await WaitRealtime(seconds);
    else
        co_await Wait(seconds);
    frame = Time::FrameCount();
}

Routine Inner(int& steps) {
    ++steps;
    co_await NextFrame();
    ++steps;
}
// Each co_await runs Inner to its end before going on, so two calls add four steps in all.
Routine Outer(int& steps, bool& done) {
    co_await Inner(steps);
    co_await Inner(steps);
    done = true;
}

// Counts the frames of suspended routines that are freed.
struct FrameGuard {
    int* freed;
    // Runs when the coroutine's local variables are destroyed, which also happens when a suspended
    // routine is freed without resuming.
    ~FrameGuard() { ++*freed; }
};
Routine Innermost(int& freed) {
    FrameGuard g{&freed};
    // Far longer than any test here steps, so the chain is still suspended when a test cuts it.
    co_await Wait(100.0f);
}
Routine Middle(int& freed) {
    FrameGuard g{&freed};
    co_await Innermost(freed);
}
Routine OuterOfTwo(int& freed) {
    FrameGuard g{&freed};
    co_await Middle(freed);
}

class RoutineTest : public EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = CreateObject("host")->AddComponent<Host>();
        Frames(1);
    }
};
}  // namespace

TEST_F(RoutineTest, GameTimeWaitResumesOnTheRightFrameAndFollowsTheTimeScale) {
    struct Case {
        float scale;
        bool realtime;
        long framesLater;
    };
    // 0.75 s is 45 frames of 1/60 s; at half speed game time needs 90; real time ignores the scale.
    for (Case c : {Case{1.0f, false, 45}, Case{0.5f, false, 90}, Case{0.5f, true, 45}}) {
        Time::SetTimeScale(c.scale);
        // Taken before the routine starts, as the start itself runs up to the first wait within
        // the current frame.
        long start = Time::FrameCount();
        long resumed = -1;
        host->StartRoutine(WaitThenMark(0.75f, c.realtime, resumed));
        // 120 frames are more than the longest case needs, and no frame number is written if the
        // wait does not end by then.
        Frames(120);
        EXPECT_EQ(resumed - start, c.framesLater) << "scale " << c.scale << " realtime " << c.realtime;
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, NestedRoutinesRunInOrder) {
    int steps = 0;
    bool done = false;
    host->StartRoutine(Outer(steps, done));
    EXPECT_EQ(steps, 1);  // runs to its first wait at once
    Frames(1);
    // One frame takes two steps: the first Inner resumes and ends, and Outer goes straight on into
    // the second Inner up to its wait.
    EXPECT_EQ(steps, 3);
    Frames(1);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(done);
    EXPECT_EQ(scene().RoutineCount(), 0u);
}

TEST_F(RoutineTest, PhysicsStepAndEndOfFrameWaits) {
    int physics = 0, endOfFrame = 0;
    // The lambda captures nothing and takes its state as parameters, which the coroutine frame
    // keeps. Captures would belong to the lambda object instead.
    auto counter = [](int& n, bool physicsStep) -> Routine {
        for (;;) {
            if (physicsStep)
                co_await NextPhysicsStep();
            else
                co_await EndOfFrame();
            ++n;
        }
    };
    host->StartRoutine(counter(physics, true));
    host->StartRoutine(counter(endOfFrame, false));
    Frames(60);  // one second: 50 steps of 0.02 s, 60 frames
    EXPECT_EQ(physics, 50);
    EXPECT_EQ(endOfFrame, 60);
}

TEST_F(RoutineTest, RoutinesEndOnDeactivationDestructionStopAndSceneLoad) {
    long never = -1;
    auto* other = CreateObject("other")->AddComponent<Host>();
    auto* third = CreateObject("third")->AddComponent<Host>();
    auto* fourth = CreateObject("fourth")->AddComponent<Host>();
    Frames(1);
    host->StartRoutine(WaitThenMark(0.1f, false, never));
    other->StartRoutine(WaitThenMark(0.1f, false, never));
    auto id = third->StartRoutine(WaitThenMark(0.1f, false, never));
    EXPECT_EQ(scene().RoutineCount(), 3u);
    // Three ways of ending a routine, one for each host: switching the object off, destroying it,
    // and stopping by id.
    host->gameObject()->SetActive(false);
    Destroy(other->gameObject());
    third->StopRoutine(id);
    // Half a second, well past the 0.1 s waits, so a routine that had survived would have written
    // its frame by now.
    Frames(30);
    EXPECT_EQ(never, -1);
    EXPECT_EQ(scene().RoutineCount(), 0u);

    fourth->gameObject()->SetDontDestroyOnLoad(true);
    fourth->StartRoutine(WaitThenMark(0.1f, false, never));
    engine().LoadSceneNow("game");
    Frames(30);
    EXPECT_EQ(never, -1);  // a scene load ends every routine, survivors' too
}

TEST_F(RoutineTest, AStoppedRoutineOrItsClosedSceneFreesTheRoutinesItWaitsOn) {
    int freedByStop = 0, freedByLoad = 0, freedByClose = 0;
    auto id = host->StartRoutine(OuterOfTwo(freedByStop));
    Frames(2);
    ASSERT_EQ(freedByStop, 0);
    host->StopRoutine(id);
    Frames(1);
    // One count for each of the three nested routines, though only the outermost was named in the
    // stop.
    EXPECT_EQ(freedByStop, 3);

    host->StartRoutine(OuterOfTwo(freedByLoad));
    engine().LoadSceneNow("game");
    Frames(1);
    EXPECT_EQ(freedByLoad, 3);

    // The scene load took the earlier host with its scene, so a new one is needed.
    host = CreateObject("host")->AddComponent<Host>();
    host->StartRoutine(OuterOfTwo(freedByClose));
    Frames(2);
    // Done inside the test so that the chain is freed while freedByClose still exists; the guards
    // write to it as they are destroyed.
    engine_.reset();  // closing the game with a chain still waiting
    EXPECT_EQ(freedByClose, 3);
}
