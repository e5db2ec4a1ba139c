/*
 * Supplies the live side of the interval comparisons: each LiveSpan asks its source afresh at
 * every evaluation, and IsSatisfied sets the answer against the configured span.
 */
#include "sdk/ads/IntervalConditions.h"

#include <chrono>

#include "platform/core/Time.h"
#include "sdk/ads/AdManager.h"
#include "sdk/storage/UserDataManager.h"

namespace Mabble {

std::string IntervalCondition::ToString() const {
    return "[IntervalCondition" + std::string(Calculator::ToMarkString(compare)) + span.ToString() + "]";
}

GameTimeSpan IntervalFromInstallCondition::LiveSpan() const {
    return GameTimeSpan(UserDataManager::Instance().GetTimeSpanFromInstall());
}

GameTimeSpan IntervalFromLastInterstitialAdCondition::LiveSpan() const {
    return GameTimeSpan(AdManager::Instance().GetTimeSpanFromLastInterstitial());
}

GameTimeSpan IntervalFromLastRewardAdSuccessCondition::LiveSpan() const {
    return GameTimeSpan(AdManager::Instance().GetTimeSpanFromLastRewardSuccess());
}

GameTimeSpan IntervalFromOpenCondition::LiveSpan() const {
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    double seconds = secondsSinceOpen ? secondsSinceOpen() : platform::Time::UnscaledTime();
    return GameTimeSpan(std::chrono::duration<double>(seconds));
}

}  // namespace Mabble
