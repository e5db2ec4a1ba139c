/*
 * Wraps the construction of each concrete condition, so callers handle only ConditionPtr, a shared
 * pointer to a const object. Building a condition evaluates nothing; the tree is asked later
 * through IsSatisfied. The overloads taking seconds convert them to a GameTimeSpan and hand over
 * to the span versions. The default rule at the end is put together from the same methods.
 */
#include "sdk/ads/ConditionFactory.h"

#include "sdk/ads/CompositeConditions.h"
#include "sdk/ads/CountConditions.h"
#include "sdk/ads/IntervalConditions.h"
#include "sdk/ads/ProbabilityCondition.h"

namespace Mabble {

ConditionPtr ConditionFactory::Satisfied() { return std::make_shared<SatisfiedCondition>(); }
ConditionPtr ConditionFactory::NonSatisfied() { return std::make_shared<NonSatisfiedCondition>(); }
// The list is taken by value and moved on, so the child pointers are not copied again here.
ConditionPtr ConditionFactory::All(std::vector<ConditionPtr> conditions) {
    return std::make_shared<AllCondition>(std::move(conditions));
}
ConditionPtr ConditionFactory::Any(std::vector<ConditionPtr> conditions) {
    return std::make_shared<AnyCondition>(std::move(conditions));
}
ConditionPtr ConditionFactory::Not(ConditionPtr condition) {
    return std::make_shared<NotCondition>(std::move(condition));
}
ConditionPtr ConditionFactory::Probability(float rate) { return std::make_shared<ProbabilityCondition>(rate); }
ConditionPtr ConditionFactory::Wrapped(std::function<bool()> func) {
    return std::make_shared<WrappedCondition>(std::move(func));
}

// With count 3 and the default compare this passes while at most 3 games have been played. A rule
// of the "at least" kind has to pass GreaterThanOrEqualTo itself.
ConditionPtr ConditionFactory::PlayCountFromInstall(std::int32_t count, Compare compare) {
    return std::make_shared<PlayCountFromInstallCondition>(count, compare);
}
ConditionPtr ConditionFactory::PlayCountFromOpen(std::int32_t count, Compare compare) {
    return std::make_shared<PlayCountFromOpenCondition>(count, compare);
}
ConditionPtr ConditionFactory::PlayCountFromLastInterstitialAd(std::int32_t count, Compare compare) {
    return std::make_shared<PlayCountFromLastInterstitialAdCondition>(count, compare);
}

ConditionPtr ConditionFactory::IntervalFromInstall(GameTimeSpan span, Compare compare) {
    return std::make_shared<IntervalFromInstallCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromOpen(GameTimeSpan span, Compare compare) {
    return std::make_shared<IntervalFromOpenCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(GameTimeSpan span, Compare compare) {
    return std::make_shared<IntervalFromLastInterstitialAdCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(GameTimeSpan span, Compare compare) {
    return std::make_shared<IntervalFromLastRewardAdSuccessCondition>(span, compare);
}
// The argument is now a GameTimeSpan, so the call picks the span overload and does not recurse.
// The compare is handed on explicitly, otherwise the default would replace the caller's choice.
ConditionPtr ConditionFactory::IntervalFromInstall(float seconds, Compare compare) {
    return IntervalFromInstall(GameTimeSpan::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromOpen(float seconds, Compare compare) {
    return IntervalFromOpen(GameTimeSpan::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(float seconds, Compare compare) {
    return IntervalFromLastInterstitialAd(GameTimeSpan::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(float seconds, Compare compare) {
    return IntervalFromLastRewardAdSuccess(GameTimeSpan::CreateFromTotalSeconds(seconds), compare);
}

ConditionPtr DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds() {
    using F = ConditionFactory;
    // Both compares must be spelled out, since the default LessThanOrEqualTo would turn the rule
    // round and allow adverts only within the 30 s. With an interstitial 45 s ago and a reward 10
    // s ago the first leaf passes and the second fails, so no advert shows; exactly 30 s is enough
    // for either.
    return F::All({F::IntervalFromLastInterstitialAd(30.0f, F::Compare::GreaterThanOrEqualTo),
                   F::IntervalFromLastRewardAdSuccess(30.0f, F::Compare::GreaterThanOrEqualTo)});
}

}  // namespace Mabble
