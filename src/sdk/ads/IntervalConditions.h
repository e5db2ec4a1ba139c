#pragma once
// Leaves that compare the time since some moment with a configured span: the live time on the
// left, so GreaterThanOrEqualTo 30 s means at least 30 seconds have passed.
#include <functional>

#include "sdk/ads/Calculator.h"
#include "sdk/ads/Condition.h"
#include "sdk/ads/GameTimeSpan.h"

namespace Mabble {

class IntervalCondition : public Condition {
  public:
    IntervalCondition(GameTimeSpan span, Calculator::CompareOperation compare) : span(span), compare(compare) {}
    bool IsSatisfied() const override { return Calculator::Calculate(LiveSpan(), compare, span); }
    std::string ToString() const override;

  protected:
    virtual GameTimeSpan LiveSpan() const = 0;

  private:
    GameTimeSpan span;
    Calculator::CompareOperation compare;
};

// Time since the game was first run.
class IntervalFromInstallCondition : public IntervalCondition {
  public:
    using IntervalCondition::IntervalCondition;

  protected:
    GameTimeSpan LiveSpan() const override;
};

// Time since the last interstitial closed (effectively forever before the first one).
class IntervalFromLastInterstitialAdCondition : public IntervalCondition {
  public:
    using IntervalCondition::IntervalCondition;

  protected:
    GameTimeSpan LiveSpan() const override;
};

// Time since the last rewarded video paid its reward (effectively forever before the first one).
class IntervalFromLastRewardAdSuccessCondition : public IntervalCondition {
  public:
    using IntervalCondition::IntervalCondition;

  protected:
    GameTimeSpan LiveSpan() const override;
};

// Real time since this run of the game started. It reads the engine's unscaled clock, so slowing
// the game down (a slow-motion gimmick) does not hold adverts back.
class IntervalFromOpenCondition : public IntervalCondition {
  public:
    using IntervalCondition::IntervalCondition;
    // Seconds since the game started, for this thread's game; empty reads the engine. Tests set it.
    static inline thread_local std::function<double()> secondsSinceOpen;

  protected:
    GameTimeSpan LiveSpan() const override;
};

}  // namespace Mabble
