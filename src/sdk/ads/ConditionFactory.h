#pragma once
// Builds show conditions; each call gives a new object. Counts and spans compare with the live
// value on the left.
#include <cstdint>
#include <functional>
#include <vector>

#include "sdk/ads/Calculator.h"
#include "sdk/ads/Condition.h"
#include "sdk/ads/GameTimeSpan.h"

namespace Mabble {

class ConditionFactory {
  public:
    using Compare = Calculator::CompareOperation;
    static constexpr Compare DefaultCompare = Compare::LessThanOrEqualTo;

    static ConditionPtr Satisfied();
    static ConditionPtr NonSatisfied();
    static ConditionPtr All(std::vector<ConditionPtr> conditions = {});
    static ConditionPtr Any(std::vector<ConditionPtr> conditions = {});
    static ConditionPtr Not(ConditionPtr condition);
    static ConditionPtr Probability(float rate);
    static ConditionPtr Wrapped(std::function<bool()> func);

    static ConditionPtr PlayCountFromInstall(std::int32_t count, Compare compare = DefaultCompare);
    static ConditionPtr PlayCountFromOpen(std::int32_t count, Compare compare = DefaultCompare);
    static ConditionPtr PlayCountFromLastInterstitialAd(std::int32_t count, Compare compare = DefaultCompare);

    static ConditionPtr IntervalFromInstall(GameTimeSpan span, Compare compare = DefaultCompare);
    static ConditionPtr IntervalFromOpen(GameTimeSpan span, Compare compare = DefaultCompare);
    static ConditionPtr IntervalFromLastInterstitialAd(GameTimeSpan span, Compare compare = DefaultCompare);
    static ConditionPtr IntervalFromLastRewardAdSuccess(GameTimeSpan span, Compare compare = DefaultCompare);
    static ConditionPtr IntervalFromInstall(float seconds, Compare compare = DefaultCompare);
    static ConditionPtr IntervalFromOpen(float seconds, Compare compare = DefaultCompare);
    static ConditionPtr IntervalFromLastInterstitialAd(float seconds, Compare compare = DefaultCompare);
    static ConditionPtr IntervalFromLastRewardAdSuccess(float seconds, Compare compare = DefaultCompare);
};

// The SDK's own rule for "default_interstitial": at least 30 s since the last interstitial closed
// and at least 30 s since the last reward was paid.
class DefaultConditionFactory {
  public:
    static ConditionPtr CreateDefaultConditionToShowInterstitalAds();
};

}  // namespace Mabble
