// The single pointer the game reads, and the operation observer's normalised drags.
#include <gtest/gtest.h>

#include "framework/input/ActorProvider.h"
#include "framework/input/PlayerOperationObserver.h"
#include "framework/input/TapUtility.h"
#include "platform/core/Template.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

using namespace platform;
using Vornik::TapUtility;
using Vornik::TouchInfo;

namespace {

class TouchTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = engine().GetOrAddModule<Input>();
        // A static that outlives the engine; without the reset, a position remembered in one test
        // would show up in the next.
        TapUtility::TouchPos = {0, 0};
    }
    Input* input = nullptr;
};

TEST_F(TouchTest, NoPointerReadsNoneAtTheOrigin) {
    Frames(1);
    EXPECT_EQ(TapUtility::GetTouchInfo(), TouchInfo::None);
    EXPECT_EQ(TapUtility::GetTouchPosition(), glm::vec2(0, 0));
}

// Both phases arrive before the frame runs, yet are read one per frame, so a click shorter than a
// frame is not lost.
TEST_F(TouchTest, MouseClickWithinOneFrameReadsBeganThenEnded) {
    input->Feed(TouchPhase::Began, {100, 200}, PointerSource::Mouse);
    input->Feed(TouchPhase::Ended, {100, 200}, PointerSource::Mouse);
    Frames(1);
    EXPECT_EQ(TapUtility::GetTouchInfo(), TouchInfo::Began);
    EXPECT_EQ(TapUtility::GetTouchPosition(), glm::vec2(100, 200));
    Frames(1);
    EXPECT_EQ(TapUtility::GetTouchInfo(), TouchInfo::Ended);
    Frames(1);
    EXPECT_EQ(TapUtility::GetTouchInfo(), TouchInfo::None);
    EXPECT_EQ(TapUtility::GetTouchPosition(), glm::vec2(0, 0));
}

TEST_F(TouchTest, HeldMouseReadsMovedEvenWhenStillButAStillFingerIsStationary) {
    input->Feed(TouchPhase::Began, {10, 10}, PointerSource::Mouse);
    // The first frame reads Began; the second is the first one in which the pointer is merely
    // held.
    Frames(2);
    EXPECT_EQ(TapUtility::GetTouchInfo(), TouchInfo::Moved);
    input->Feed(TouchPhase::Ended, {10, 10}, PointerSource::Mouse);
    Frames(1);
    input->Feed(TouchPhase::Began, {30, 40}, PointerSource::Touch);
    Frames(2);
    EXPECT_EQ(TapUtility::GetTouchInfo(), TouchInfo::Stationary);
}

TEST_F(TouchTest, TouchPositionIsRememberedAfterTheFingerLifts) {
    input->Feed(TouchPhase::Began, {300, 400}, PointerSource::Touch);
    Frames(1);
    EXPECT_EQ(TapUtility::GetTouchPosition(), glm::vec2(300, 400));
    input->Feed(TouchPhase::Ended, {300, 400}, PointerSource::Touch);
    // One frame for Ended and one more for None. From then on the getter gives the origin, while
    // TouchPos still holds the last contact.
    Frames(2);
    EXPECT_EQ(TapUtility::GetTouchInfo(), TouchInfo::None);
    EXPECT_EQ(TapUtility::GetTouchPosition(), glm::vec2(0, 0));
    EXPECT_EQ(TapUtility::TouchPos, glm::vec2(300, 400));
}

// An actor that keeps what the observer last told it.
class RecordingActor : public Vornik::ActorProvider {
  public:
    PLATFORM_COMPONENT_NAME(RecordingActor)
    TouchInfo info = TouchInfo::None;
    glm::vec2 drag{0}, step{0};
    // Tells an actor that was never called from one that was told None, which the idle test
    // depends on.
    int calls = 0;
    // The last argument is left unnamed because no test looks at it.
    void UpdateOperationState(TouchInfo i, glm::vec2 d, glm::vec2 s, float) override {
        info = i;
        drag = d;
        step = s;
        ++calls;
    }
};
PLATFORM_COMPONENT(RecordingActor)

TEST_F(TouchTest, DragOfHalfTheScreenWidthIsAFullNormalisedDragAndLongerStaysThere) {
    auto* actorObj = CreateObject("Actor");
    // Needed for the observer to pass anything on; the last test leaves the state at its default
    // and gets no calls.
    actorObj->AddComponent<Vornik::ActorState>()->myState = Vornik::ActorState::State::Operational;
    auto* actor = actorObj->AddComponent<RecordingActor>();
    auto* observer = CreateObject("Observer")->AddComponent<Vornik::PlayerOperationObserver>();
    observer->Init(actor, Vornik::AdaptRatio::Width);
    // Adapting to the width puts 1080 in both fields, so horizontal and vertical drags are
    // measured by the same length.
    EXPECT_FLOAT_EQ(observer->screenWidth, 1080.0f);
    EXPECT_FLOAT_EQ(observer->screenHeight, 1080.0f);

    input->Feed(TouchPhase::Began, {100, 500}, PointerSource::Touch);
    Frames(1);
    EXPECT_EQ(actor->info, TouchInfo::Began);
    // 640 - 100 = 540, half of 1080, which makes a drag of exactly 1.
    input->Feed(TouchPhase::Moved, {640, 500}, PointerSource::Touch);
    Frames(1);
    EXPECT_NEAR(actor->drag.x, 1.0f, 1e-5f);
    EXPECT_NEAR(actor->drag.y, 0.0f, 1e-5f);
    // 900 / 540 would be 1.67; the length is held at 1.
    input->Feed(TouchPhase::Moved, {1000, 500}, PointerSource::Touch);
    Frames(1);
    EXPECT_FLOAT_EQ(actor->drag.x, 1.0f);
    input->Feed(TouchPhase::Ended, {1000, 500}, PointerSource::Touch);
    Frames(1);
    EXPECT_EQ(actor->info, TouchInfo::Ended);
    // The call that reports the end already carries a zero drag, so an actor that needs the final
    // drag has to keep it from the call before.
    EXPECT_EQ(actor->drag, glm::vec2(0, 0));
}

// The pointer is pressed for two frames, but the actor's state is not Operational, so no update
// reaches it.
TEST_F(TouchTest, ObserverWithoutAnOperationalActorStaysIdle) {
    auto* actorObj = CreateObject("Actor");
    actorObj->AddComponent<Vornik::ActorState>();  // Ignore
    auto* actor = actorObj->AddComponent<RecordingActor>();
    auto* observer = CreateObject("Observer")->AddComponent<Vornik::PlayerOperationObserver>();
    observer->Init(actor, Vornik::AdaptRatio::Height);
    // Adapting to the height takes the screen's 1920 instead of its 1080, for the field named
    // width too.
    EXPECT_FLOAT_EQ(observer->screenWidth, 1920.0f);
    input->Feed(TouchPhase::Began, {100, 500}, PointerSource::Touch);
    Frames(2);
    EXPECT_EQ(actor->calls, 0);
}

}  // namespace
