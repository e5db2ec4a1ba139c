// The time controller's scale changes and fades, and the seeded generator.
#include <gtest/gtest.h>

#include "framework/time/TimeController.h"
#include "framework/time/Xorshift.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class TimeControllerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        time = Vornik::TimeController::Instance();
    }
    Vornik::TimeController* time = nullptr;
};

// The steps add and subtract: 1 - 2 would be -1 and is held at 0.01.
TEST_F(TimeControllerTest, SlowingBelowTheFloorStopsAtAHundredth) {
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    time->SlowTimeScale(2.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.01f);
    // 3.01 shows that the held value was stored; adding to an unclamped -1 would give 2.
    time->RapidTimeScale(3.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 3.01f);
    time->ResetTimeScale();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeControllerTest, AFadeRunsOnRealTimeToItsEndAndASetScaleCutsItOff) {
    int finished = 0;
    time->FadeTimer(1.0f, 0.2f, 0.5f, [&] { ++finished; });
    Frames(15);  // a quarter second of real time at a falling scale
    // Half of the 30 frames: 1 - 0.8 / 2 = 0.6. A fade slowed by its own scale would still be near
    // 0.67, outside the tolerance.
    EXPECT_NEAR(Time::TimeScale(), 0.6f, 0.05f);
    Frames(20);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    EXPECT_EQ(finished, 1);

    time->FadeTimer(1.0f, 0.5f, [&] { ++finished; });
    Frames(5);
    time->UpdateTimeScale(0.7f);
    // Long enough for the fade to have ended, so an unchanged count means its action was dropped
    // with it.
    Frames(60);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.7f);
    EXPECT_EQ(finished, 1);
}

TEST(XorshiftTest, KnownSequencesDigitsAndRandomDigits) {
    Vornik::Xorshift one(1);
    // Exact outputs, so that a seed keeps giving the same sequence.
    EXPECT_EQ(one.Next(), 3656013425u);
    EXPECT_EQ(one.Next(), 504890836u);
    EXPECT_EQ(one.Next(), 2421774897u);
    EXPECT_EQ(Vornik::Xorshift(88675123).Next(), 3701687786u);

    EXPECT_EQ(Vornik::Xorshift::GetDigit(98765, 2), 7);
    // Place 1 is the tens and 2 the hundreds; 0 reads the tens as well.
    EXPECT_EQ(Vornik::Xorshift::GetDigit(98765, 0), 6);
    EXPECT_EQ(Vornik::Xorshift::GetDigit(98765, 1), 6);

    // 3656013425: tens digit 2, hundreds digit 4.
    EXPECT_EQ(Vornik::Xorshift(1).GetRand(0, 1), 2);
    EXPECT_EQ(Vornik::Xorshift(1).GetRand(3, 1), 2);
    EXPECT_EQ(Vornik::Xorshift(1).GetRand(0, 3), 4);
    // With 3 as the first argument the digit is reduced as by a remainder: 4 becomes 1, while the
    // 2 above stays 2. With 0 it is left whole.
    EXPECT_EQ(Vornik::Xorshift(1).GetRand(3, 3), 1);
}

}  // namespace
