#pragma once
// The game's advert placement keys. Callers never spell a key themselves.
#include "framework/core/SingletonComponent.h"
#include "sdk/ads/Condition.h"

class VornikAdManager : public Vornik::SingletonComponent<VornikAdManager> {
  public:
    PLATFORM_COMPONENT_NAME(VornikAdManager)

    static constexpr const char* LevelClearKey = "LevelClear";
    static constexpr const char* LevelClearWithRetryKey = "LevelClearWithRetry";
    static constexpr const char* StageClearKey = "StageClear";
    static constexpr const char* StageClearWithRetryKey = "StageClearWithRetry";
    static constexpr const char* RetryKey = "Retry";
    static constexpr const char* ChangeBallKey = "ChangeBall";
    static constexpr const char* ChangeBallWithRetryKey = "ChangeBallWithRetry";
    static constexpr const char* SkipKey = "SkipStage";
    static constexpr const char* ClaimCoinKey = "ClaimCoin";
    static constexpr const char* AddCoinKey = "AddCoin";
    static constexpr const char* getChestKeyKey = "GetChestKey";
    static constexpr const char* openBoxKey = "OpenBoxKey";

    static const char* GetLevelClearKey() { return LevelClearKey; }
    static const char* GetLevelClearWithRetryKey() { return LevelClearWithRetryKey; }
    static const char* GetStageClearKey() { return StageClearKey; }
    static const char* GetStageClearWithRetryKey() { return StageClearWithRetryKey; }
    static const char* GetRetryKey() { return RetryKey; }
    static const char* GetChangeBallKey() { return ChangeBallKey; }
    static const char* GetChangeBallWithRetryKey() { return ChangeBallWithRetryKey; }
    static const char* GetSkipKey() { return SkipKey; }
    static const char* GetClaimCoinKey() { return ClaimCoinKey; }
    static const char* GetAddCoinKey() { return AddCoinKey; }
    static const char* GetChestKeyKey() { return getChestKeyKey; }
    static const char* GetOpenBoxKey() { return openBoxKey; }

    void OnCreate() override;
    // Registers the interstitial keys' show conditions with the ad manager.
    void Init();
    // Any of: 45 s since install, 30 s since opening and 30 s since the last interstitial; or
    // 45 s since install and `plays` plays since the last interstitial.
    static Mabble::ConditionPtr InterstitialCondition(int plays);
};
