#include "game/reward/VornikAdManager.h"

#include "framework/core/GameStructure.h"
#include "platform/core/ComponentRegistry.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/ConditionFactory.h"

PLATFORM_COMPONENT(VornikAdManager)

void VornikAdManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(Vornik::GameStructure::Type::Manager);
    Init();
}

Mabble::ConditionPtr VornikAdManager::InterstitialCondition(int plays) {
    using F = Mabble::ConditionFactory;
    constexpr auto atLeast = Mabble::Calculator::CompareOperation::GreaterThanOrEqualTo;
    auto sinceInstall = F::IntervalFromInstall(45.0f, atLeast);
    return F::Any({F::All({sinceInstall, F::IntervalFromOpen(30.0f, atLeast),
                           F::IntervalFromLastInterstitialAd(30.0f, atLeast)}),
                   F::All({sinceInstall, F::PlayCountFromLastInterstitialAd(plays, atLeast)})});
}

void VornikAdManager::Init() {
    // No interstitial in a player's first 45 s; then one every 30 s, or sooner after enough plays
    // (more of them once the player has needed retries, more still before a retry).
    auto& ads = Mabble::AdManager::Instance();
    auto plain = InterstitialCondition(5);
    auto withRetry = InterstitialCondition(7);
    for (const char* key : {LevelClearKey, StageClearKey, ChangeBallKey}) ads.SetConditionToShow(key, plain);
    for (const char* key : {LevelClearWithRetryKey, StageClearWithRetryKey, ChangeBallWithRetryKey})
        ads.SetConditionToShow(key, withRetry);
    ads.SetConditionToShow(RetryKey, InterstitialCondition(9));
}
