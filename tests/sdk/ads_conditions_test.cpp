// Show conditions of adverts: the operators, time spans, the condition trees and their live values.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/ads/AdManager.h"
#include "sdk/ads/Calculator.h"
#include "sdk/ads/ConditionFactory.h"
#include "sdk/ads/GameTimeSpan.h"
#include "sdk/ads/IntervalConditions.h"
#include "sdk/ads/ProbabilityCondition.h"
#include "sdk/storage/UserDataManager.h"
#include "support/PrefsFolder.h"

using Mabble::AdManager;
using Mabble::Calculator;
using Mabble::ConditionFactory;
using Mabble::ConditionPtr;
using Mabble::DefaultConditionFactory;
using Mabble::GameTimeSpan;
using Mabble::IntervalFromOpenCondition;
using Mabble::LocalDateTime;
using Mabble::ProbabilityCondition;
using Mabble::UserDataManager;
using Op = Calculator::CompareOperation;
using Unit = GameTimeSpan::TimeUnit;
using F = ConditionFactory;

namespace {

// Each row compares 1, 2 and 3 with 2, once as ints, once as floats and once as time spans, so one
// table checks the operators across the value types.
TEST(CalculatorTest, ComparesTheLeftValueWithTheRightAndPrintsMarks) {
    struct Case {
        Op op;
        bool less, equal, greater;  // 1 op 2, 2 op 2, 3 op 2
        const char* mark;
        const char* shortName;
    };
    const Case cases[] = {
        {Op::Equal, false, true, false, "==", "EQ"},
        {Op::NotEqual, true, false, true, "!=", "NOT"},
        {Op::Greater, false, false, true, ">", "GT"},
        {Op::Less, true, false, false, "<", "LT"},
        {Op::GreaterThanOrEqualTo, false, true, true, ">=", "GTE"},
        {Op::LessThanOrEqualTo, true, true, false, "<=", "LTE"},
    };
    std::vector<std::string> marks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        EXPECT_EQ(Calculator::Calculate(1, c.op, 2), c.less);
        EXPECT_EQ(Calculator::Calculate(2.0f, c.op, 2.0f), c.equal);
        // The units differ on purpose. 3 minutes is 180 seconds and beats 120 seconds, while
        // comparing the bare numbers 3 and 120 would give the opposite answer.
        EXPECT_EQ(Calculator::Calculate(GameTimeSpan(Unit::Minutes, 3), c.op, GameTimeSpan(Unit::Seconds, 120)),
                  c.greater);
        EXPECT_EQ(Calculator::ToMarkString(c.op), c.mark);
        EXPECT_EQ(Calculator::ToShortString(c.op), c.shortName);
        marks.push_back(c.mark);
    }
    // The marks are collected in table order, so the rows must stay in the order of the list that
    // Calculator returns, and a new operator needs its row at the matching place.
    EXPECT_EQ(Calculator::MarkStringListOfCompareOp(), marks);
    EXPECT_FALSE(Calculator::Calculate(true, Calculator::BooleanOperation::Xor, true));
    EXPECT_TRUE(Calculator::Calculate(true, Calculator::BooleanOperation::Or, false));
    EXPECT_FALSE(Calculator::Calculate(true, Calculator::BooleanOperation::And, false));
}

// An operation outside the enum gives true whatever the operands are, even for two false booleans.
// Only the log tells such a result from a real match, so the error with the number is part of the
// contract.
TEST(CalculatorTest, AnUnknownOperationIsLoggedAndLetsTheAdvertThrough) {
    platform::Log::Capture log;
    EXPECT_TRUE(Calculator::Calculate(5, static_cast<Op>(42), 1));
    EXPECT_TRUE(Calculator::Calculate(false, static_cast<Calculator::BooleanOperation>(7), false));
    EXPECT_EQ(Calculator::ToMarkString(static_cast<Op>(42)), "");
    EXPECT_TRUE(log.Contains("unexpected operation type 42", platform::Log::Level::Error));
    EXPECT_TRUE(log.Contains("unexpected operation type 7", platform::Log::Level::Error));
}

// Unit words match in any letter case, in short, singular or plural form, with an optional space
// before them and an optional dot after. A zero amount drops its unit and becomes seconds, so "0
// days" equals Zero.
TEST(GameTimeSpanTest, ParsesNumbersWithUnitWords) {
    struct Case {
        const char* text;
        Unit unit;
        float value;
    };
    const Case cases[] = {
        {"30 sec", Unit::Seconds, 30},   {"1.5h", Unit::Hours, 1.5f},       {"  2 Weeks ", Unit::Weeks, 2},
        {"3d", Unit::Days, 3},           {"10 min.", Unit::Minutes, 10},     {"250ms", Unit::Milliseconds, 250},
        {"5 m", Unit::Minutes, 5},       {"1 MilliSeconds", Unit::Milliseconds, 1}, {"-4 hours", Unit::Hours, -4},
        {".5 s", Unit::Seconds, 0.5f},   {"0 days", Unit::Seconds, 0},       {"0", Unit::Seconds, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameTimeSpan span = GameTimeSpan::Parse(c.text);
        EXPECT_EQ(span.unit, c.unit);
        EXPECT_FLOAT_EQ(span.value, c.value);
    }
    EXPECT_EQ(GameTimeSpan::Parse("0 days"), GameTimeSpan::Zero);
}

TEST(GameTimeSpanTest, RefusesTextsThatAreNotASpan) {
    // A bare number is accepted only when it is zero, so "5" is refused here while "0" parses. The
    // other texts have an unknown unit, the word before the number, nothing to read, two decimal
    // points, or a sign without digits.
    for (const char* text : {"30 fortnights", "sec 30", "", "   ", "1.2.3s", "-s", "5"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(GameTimeSpan::Parse(text), std::invalid_argument);
        // TryParse must leave its output alone on failure, so a caller can fill in a default first
        // and ignore the result. The 9 would change if a half-parsed value were written.
        GameTimeSpan untouched(Unit::Days, 9);
        EXPECT_FALSE(GameTimeSpan::TryParse(text, untouched));
        EXPECT_EQ(untouched.value, 9);
    }
    GameTimeSpan parsed;
    EXPECT_TRUE(GameTimeSpan::TryParse("2h", parsed));
    // Equality compares durations, not the stored unit and value, so 2 hours equals 120 minutes.
    EXPECT_EQ(parsed, GameTimeSpan(Unit::Minutes, 120));
}

// The chosen unit is not simply the largest that reaches 1. 2 minutes turn into 120 seconds while
// 600 seconds turn into 10 minutes, and 10 days become about 1.43 weeks. Negative spans are judged
// by their size, so -14 days become -2 weeks.
TEST(GameTimeSpanTest, PicksAReadableUnit) {
    struct Case {
        GameTimeSpan in;
        Unit unit;
        float value;
    };
    const Case cases[] = {
        {{Unit::Days, 0.5f}, Unit::Hours, 12},       {{Unit::Days, 10}, Unit::Weeks, 10.0f / 7},
        {{Unit::Seconds, 2}, Unit::Seconds, 2},      {{Unit::Seconds, 0.05f}, Unit::Milliseconds, 50},
        {{Unit::Hours, 36}, Unit::Days, 1.5f},       {{Unit::Seconds, 600}, Unit::Minutes, 10},
        {{Unit::Days, -14}, Unit::Weeks, -2},        {{Unit::Minutes, 2}, Unit::Seconds, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.ToString());
        GameTimeSpan out = c.in.ConvertToProperTimeUnit();
        EXPECT_EQ(out.unit, c.unit);
        EXPECT_NEAR(out.value, c.value, 1e-4);
    }
}

TEST(GameTimeSpanTest, DurationsTextsAndComparisons) {
    EXPECT_EQ(GameTimeSpan(Unit::Weeks, 1).ToTimeSpan(), std::chrono::days(7));
    // Fractions of a millisecond are rounded, not cut off: 1.6 gives 2, where truncation would
    // give 1.
    EXPECT_EQ(GameTimeSpan(Unit::Milliseconds, 1.6f).ToTimeSpan(), std::chrono::milliseconds(2));
    EXPECT_DOUBLE_EQ(GameTimeSpan(Unit::Days, 14).ToTimeUnit(Unit::Weeks), 2.0);
    // An unknown unit yields 0 instead of throwing, so a caller can't tell it from an empty span
    // by the result.
    EXPECT_EQ(GameTimeSpan(Unit::Days, 1).ToTimeUnit(static_cast<Unit>(9)), 0.0);
    EXPECT_EQ(GameTimeSpan(Unit::Minutes, 1.5f).ConvertToSeconds(), GameTimeSpan(Unit::Seconds, 90));
    EXPECT_EQ(GameTimeSpan(std::chrono::minutes(2)), GameTimeSpan(Unit::Seconds, 120));
    EXPECT_LT(GameTimeSpan(Unit::Seconds, 59), std::chrono::milliseconds(std::chrono::minutes(1)));
    EXPECT_EQ(GameTimeSpan::OneYear, GameTimeSpan(Unit::Hours, 365 * 24));
    EXPECT_EQ(GameTimeSpan(Unit::Seconds, 30).ToString(), "30Seconds");
    // The text rounds to a whole number and groups thousands with commas. It is for reading only:
    // 1.5 hours prints as "2Hours", so the exact value can't be recovered from it.
    EXPECT_EQ(GameTimeSpan(Unit::Milliseconds, 1234567.4f).ToString(), "1,234,567Milliseconds");
    EXPECT_EQ(GameTimeSpan(Unit::Days, -1500).ToString(), "-1,500Days");
    EXPECT_EQ(GameTimeSpan(Unit::Hours, 1.5f).ToString(), "2Hours");
}

TEST(ConditionTreeTest, EmptyAndMissingChildren) {
    // An empty All holds because no child fails, and an empty Any fails because no child holds. A
    // tree built from an empty list therefore either lets everything through or blocks everything,
    // depending on its root.
    EXPECT_TRUE(F::All()->IsSatisfied());
    EXPECT_FALSE(F::Any()->IsSatisfied());
    // A Not without a child is false. It does not count the missing child as false and turn that
    // into true.
    EXPECT_FALSE(F::Not(nullptr)->IsSatisfied());
    EXPECT_TRUE(F::Not(F::NonSatisfied())->IsSatisfied());
    // Null children are dropped, not evaluated.
    EXPECT_TRUE(F::All({nullptr, F::Satisfied(), nullptr})->IsSatisfied());
    // Dropping the null leaves an Any without children, which gives the same false as the empty
    // one above.
    EXPECT_FALSE(F::Any({nullptr})->IsSatisfied());
    EXPECT_EQ(F::All({nullptr, F::Satisfied()})->ToString(), "[AllCondition([SatisfiedCondition])]");
}

TEST(ConditionTreeTest, ChildrenRunInOrderAndStopOnceTheAnswerIsKnown) {
    std::string calls;
    // Each leaf appends its own letter when it is evaluated, so the string records both which
    // children ran and in what order. The leaves hold the string by reference and must not outlive
    // it.
    auto leaf = [&calls](char name, bool result) {
        return F::Wrapped([&calls, name, result] {
            calls += name;
            return result;
        });
    };
    EXPECT_FALSE(F::All({leaf('a', true), leaf('b', false), leaf('c', true)})->IsSatisfied());
    // The missing 'c' is the point. All stops at the first false child and Any at the first true
    // one, so a condition with side effects or a high cost can be placed last.
    EXPECT_EQ(calls, "ab");
    calls.clear();
    EXPECT_TRUE(F::Any({leaf('a', false), leaf('b', true), leaf('c', true)})->IsSatisfied());
    EXPECT_EQ(calls, "ab");
    // A wrapped null function is refused at evaluation and must not be called.
    EXPECT_FALSE(F::Wrapped(nullptr)->IsSatisfied());
}

// A draw passes when it is at or below the clamped rate: 0.25 passes at rate 0.25 and 0.26 does
// not. Rate 0 needs its own rule, because a draw of exactly 0 would otherwise satisfy it.
TEST(ConditionTreeTest, ProbabilityIsClampedAndZeroNeverPasses) {
    struct Case {
        float rate, clamped;
        float draw;
        bool passes;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, false}, {-0.5f, 0.0f, 0.0f, false}, {1.0f, 1.0f, 1.0f, true},
        {1.5f, 1.0f, 1.0f, true},  {0.25f, 0.25f, 0.25f, true}, {0.25f, 0.25f, 0.26f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ProbabilityCondition condition(c.rate);
        // The replaced source makes the draw exact, so the boundary values can be tested without
        // relying on chance.
        condition.random = [&c] { return c.draw; };
        EXPECT_EQ(condition.Rate(), c.clamped);
        EXPECT_EQ(condition.IsSatisfied(), c.passes);
    }
    // With the real draw, the ends hold every time.
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(F::Probability(0)->IsSatisfied());
        EXPECT_TRUE(F::Probability(1.5f)->IsSatisfied());
    }
    // The text shows the rate after clamping, so 1.5 prints as 1.
    EXPECT_EQ(F::Probability(1.5f)->ToString(), "[ProbabilityCondition1]");
}

TEST(ConditionTreeTest, TextForms) {
    EXPECT_EQ(F::PlayCountFromInstall(3, Op::Greater)->ToString(), "[CountCondition>3]");
    // Without an operator the play count condition uses <=, so it means "at most 3 games". Callers
    // who want a minimum must pass the operator.
    EXPECT_EQ(F::PlayCountFromInstall(3)->ToString(), "[CountCondition<=3]");
    // A plain float is taken as seconds.
    EXPECT_EQ(F::IntervalFromOpen(30.0f, Op::GreaterThanOrEqualTo)->ToString(), "[IntervalCondition>=30Seconds]");
    EXPECT_EQ(F::Any({F::Not(F::PlayCountFromOpen(2, Op::Equal)), F::Probability(0.5f)})->ToString(),
              "[AnyCondition([NotCondition[CountCondition==2]],[ProbabilityCondition0.5])]");
}

// Live values from the player's record and the ad manager, on clocks the test moves.
class LiveConditionTest : public PrefsFolderTest {
  protected:
    // The clock starts at the player's first login, so the time since install begins at exactly
    // zero. The record has to be created before its date can be read, and both clocks are replaced
    // afterwards so that they return clock_ and move only through Wait.
    void SetUp() override {
        UserDataManager::ReleaseInstance();
        AdManager::Instance().Reset();
        UserDataManager& users = UserDataManager::Instance();
        clock_ = users.data().FirstLoginDate();
        users.now = [this] { return clock_; };
        AdManager::Instance().now = [this] { return clock_; };
    }
    // The singletons outlive each test while their clocks read a member of this fixture, so they
    // are reset here before it goes away. secondsSinceOpen is static and may still refer to a
    // local of the finished test, so it is cleared too.
    void TearDown() override {
        AdManager::Instance().Reset();
        UserDataManager::ReleaseInstance();
        IntervalFromOpenCondition::secondsSinceOpen = nullptr;
    }
    void Wait(int seconds) { clock_ = LocalDateTime(clock_.time() + std::chrono::seconds(seconds)); }
    LocalDateTime clock_;
};

TEST_F(LiveConditionTest, PlayCountsSinceInstallOpenAndLastInterstitial) {
    UserDataManager& users = UserDataManager::Instance();
    users.IncrementGamePlayCount(8);
    // The manager keeps the game total at the moment of closing, here 8, and the condition
    // subtracts it from the current total.
    AdManager::Instance().NoteInterstitialClosed(users.GetTotalGames());
    users.IncrementGamePlayCount(4);
    ConditionPtr sinceInterstitial = F::PlayCountFromLastInterstitialAd(5, Op::GreaterThanOrEqualTo);
    EXPECT_FALSE(sinceInterstitial->IsSatisfied());  // 12 - 8 = 4 < 5
    // The 13th game makes 13 - 8 = 5 and reaches the bound. The same condition object changes its
    // answer because it reads the totals on each evaluation.
    users.IncrementGamePlayCount(1);
    EXPECT_TRUE(sinceInterstitial->IsSatisfied());

    // A new run of the game: the total carries over, the games since opening start again.
    UserDataManager::ReleaseInstance();
    // Releasing the instance ends the life of the earlier reference, so the record has to be
    // fetched again. The total goes from 13 to 15, while the count since opening is only the 2 new
    // games.
    UserDataManager& again = UserDataManager::Instance();
    again.IncrementGamePlayCount(2);
    EXPECT_TRUE(F::PlayCountFromInstall(15, Op::Equal)->IsSatisfied());
    EXPECT_TRUE(F::PlayCountFromOpen(2, Op::Equal)->IsSatisfied());
    EXPECT_FALSE(F::PlayCountFromOpen(3, Op::GreaterThanOrEqualTo)->IsSatisfied());
}

// With no interstitial closed yet, the total at the last one counts as 0, so 5 - 0 = 5 games.
TEST_F(LiveConditionTest, BeforeTheFirstInterstitialEveryGameCounts) {
    UserDataManager::Instance().IncrementGamePlayCount(5);
    EXPECT_TRUE(F::PlayCountFromLastInterstitialAd(5, Op::Equal)->IsSatisfied());
}

TEST_F(LiveConditionTest, DefaultInterstitialConditionWaitsThirtySecondsAfterAnAdvert) {
    ConditionPtr condition = DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds();
    EXPECT_TRUE(condition->IsSatisfied());  // nothing shown yet: both spans are effectively endless
    AdManager::Instance().NoteInterstitialClosed(0);
    EXPECT_FALSE(condition->IsSatisfied());
    Wait(10);
    EXPECT_FALSE(condition->IsSatisfied());
    // 10 + 20 seconds lands exactly on the bound, which is inclusive.
    Wait(20);
    EXPECT_TRUE(condition->IsSatisfied());
    Wait(5);
    // 35 seconds after the interstitial its own span is long satisfied, yet the condition fails
    // again. Both spans must hold, so a reward restarts the wait.
    AdManager::Instance().NoteRewardSuccess();
    EXPECT_FALSE(condition->IsSatisfied());
    Wait(29);
    EXPECT_FALSE(condition->IsSatisfied());
    // 29 + 1 seconds after the reward the second span also reaches 30.
    Wait(1);
    EXPECT_TRUE(condition->IsSatisfied());
}

TEST_F(LiveConditionTest, TimeSinceInstallAndSinceOpening) {
    // The span is measured from the first login, where the test clock starts, so 44 seconds fall
    // one short and 45 meet the inclusive bound.
    ConditionPtr installed = F::IntervalFromInstall(GameTimeSpan::Parse("45 sec"), Op::GreaterThanOrEqualTo);
    Wait(44);
    EXPECT_FALSE(installed->IsSatisfied());
    Wait(1);
    EXPECT_TRUE(installed->IsSatisfied());

    double open = 0;
    // The hook reads the local by reference, so assigning to it moves the time without rebuilding
    // the condition. This condition ignores clock_, and Wait would have no effect on it.
    IntervalFromOpenCondition::secondsSinceOpen = [&open] { return open; };
    ConditionPtr opened = F::IntervalFromOpen(30.0f, Op::GreaterThanOrEqualTo);
    open = 29.9;
    EXPECT_FALSE(opened->IsSatisfied());
    open = 30.0;
    EXPECT_TRUE(opened->IsSatisfied());
}

}  // namespace
