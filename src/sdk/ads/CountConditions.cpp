/*
 * Supplies the live numbers for the count leaves, read from the shared managers at each
 * evaluation.
 */
#include "sdk/ads/CountConditions.h"

#include <fmt/format.h>

#include "sdk/ads/AdManager.h"
#include "sdk/storage/UserDataManager.h"

namespace Mabble {

// For example "[CountCondition>=5]".
std::string CountCondition::ToString() const {
    return fmt::format("[CountCondition{}{}]", Calculator::ToMarkString(compare), count);
}

std::int32_t PlayCountFromInstallCondition::LiveCount() const { return UserDataManager::Instance().GetTotalGames(); }

std::int32_t PlayCountFromOpenCondition::LiveCount() const { return UserDataManager::Instance().GetCurrentGames(); }

std::int32_t PlayCountFromLastInterstitialAdCondition::LiveCount() const {
    // With 12 games in total and 9 recorded at the last interstitial, the count is 3.
    return UserDataManager::Instance().GetTotalGames() - AdManager::Instance().GetTotalGamesOnLastInterstitial();
}

}  // namespace Mabble
