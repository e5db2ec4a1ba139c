/*
 * Declares the vocabulary of the SDK's events: the names sent to the back ends, and typed
 * accessors whose template arguments fix which values a caller passes and in what order. The
 * constants feed the accessors' definitions, and the patterns holding {0} go through fmt first.
 * Accessors return references to shared objects, while the Create functions return a fresh key by
 * value, which the caller must keep for as long as it is used.
 */
#pragma once
// The SDK's own analytics events. Each key is made on first use and lives for the process.
#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/analytics/EventKey.h"

namespace Mabble {

namespace DefaultEventKeys {

namespace EventName {
// The names without {0} already satisfy EventKeyValidator, so they come through it unchanged. A
// new one should keep to its letters, digits and '_' and to 40 characters, or the name sent will
// differ from the one written here.
inline constexpr const char* PostBestScore = "post_best_score";
inline constexpr const char* PostRateScore = "post_rate_score";
inline constexpr const char* StartStage = "stage_start";
inline constexpr const char* EndStage = "stage_end";
inline constexpr const char* StartStageFirst = "stage_first_start";
inline constexpr const char* ClearStageFirst = "stage_first_end";
inline constexpr const char* Play10Times = "play_10_times";
inline constexpr const char* StartInterstitialAd = "ad_interstitial_start";
inline constexpr const char* NotLoadedInterstitialAd = "ad_interstitial_notloaded";
inline constexpr const char* ClickInterstitialAd = "ad_interstitial_click";
inline constexpr const char* EndInterstitialAd = "ad_interstitial_end";
inline constexpr const char* StartRewardAd = "ad_reward_start";
inline constexpr const char* NotLoadedRewardAd = "ad_reward_notloaded";
inline constexpr const char* ClickRewardAd = "ad_reward_click";
inline constexpr const char* EndRewardAd = "ad_reward_end";
inline constexpr const char* ShowBanner = "ad_banner_show";
inline constexpr const char* ClickBanner = "ad_banner_click";
inline constexpr const char* StartCrossPromotionAd = "ad_crosspromotion_start";
inline constexpr const char* ClickCrossPromotionAd = "ad_crosspromotion_click";
inline constexpr const char* GetSkin = "skin_get";
inline constexpr const char* ChangeSkin = "skin_change";
// A pattern, not a finished name: given to an EventKey as it stands, it would lose its braces and
// become "0_get".
inline constexpr const char* GetAnyItem = "{0}_get";
inline constexpr const char* ConsumeAnyItem = "{0}_consume";
}  // namespace EventName

namespace ParameterName {
inline constexpr const char* ScoreGroup = "score_group";
inline constexpr const char* ContinueCount = "continue_count";
inline constexpr const char* SuperplayCount = "superplay_count";
inline constexpr const char* Value = "value";
inline constexpr const char* AdKey = "ad_key";
inline constexpr const char* AdWatchAll = "ad_watch_all";
inline constexpr const char* AppIdentifierKey = "app_identifier";
inline constexpr const char* AdFileNameKey = "ad_file_name";
inline constexpr const char* SkinId = "skin_id";
// Formatted with the same type as the event name, so "gem_get" carries "gem_id".
inline constexpr const char* AnyItemId = "{0}_id";
inline constexpr const char* AchievementGroup = "achievement_group";
inline constexpr const char* FailureCountBeforeClear = "failure_count";
// The general analytics service's standard parameters.
extern const char* const Success;
// Defined in the source file from the service's constants, which keeps the service's header out of
// this one.
extern const char* const Score;
extern const char* const AchievementId;
extern const char* const StageName;
extern const char* const Quantity;
}  // namespace ParameterName

using Text = std::string;
using Int = std::int32_t;
using Long = std::int64_t;

const EventKey<>& BeginTutorialKey();
const EventKey<bool>& CompleteTutorialKey();
// Values go in the order score, score group, continue count. The first is the main parameter,
// since MainParamIndex returns 0.
const EventKey<Int, Text, Int>& PostScoreKey();
const EventKey<Int>& PostBestScoreKey();
const EventKey<Text>& UnlockAchievementKey();
const EventKey<Text, Text>& UnlockGroupAchievementKey();
const EventKey<Int>& PostRateScoreKey();
const EventKey<Text>& StartStageKey();
const EventKey<Text, bool>& EndStageKey();
const EventKey<Text>& FirstStartStageKey();
// The number is plays minus clears at the first clear: three plays with one clear give 2.
const EventKey<Text, Int>& FirstClearStageKey();
// Same event name as PostScoreKey, but the stage name comes first and so is the main parameter,
// and the score is 64-bit.
const EventKey<Text, Long, Int>& PostStageScoreKey();
const EventKey<>& Play10TimesKey();
const EventKey<Text>& StartInterstitialAdKey();
const EventKey<Text>& ClickInterstitialAdKey();
const EventKey<Text>& EndInterstitialAdKey();
const EventKey<Text>& NotLoadedInterstitialAdKey();
const EventKey<Text>& StartRewardAdKey();
const EventKey<Text>& ClickRewardAdKey();
const EventKey<Text, bool>& EndRewardAdKey();
const EventKey<Text>& NotLoadedRewardAdKey();
const EventKey<Text>& ShowBannerKey();
const EventKey<Text>& ClickBannerKey();
const EventKey<Text, Text>& StartCrossPromotionAdKey();
const EventKey<Text, Text>& ClickCrossPromotionAdKey();
const EventKey<Text, Int>& GetSkinKey();
const EventKey<Text>& ChangeSkinKey();
// "<type>_get" / "<type>_consume" with "<type>_id" and the standard quantity.
EventKey<Text, Int> CreateGetAnyItemEventKey(std::string_view type);
// Two calls with the same type give equal names but distinct objects, so an EventKeyListFilter
// holding one does not pass the other.
EventKey<Text, Int> CreateConsumeAnyItemEventKey(std::string_view type);
// "post_ext_<key in lower case>" and "..._best" with "value".
EventKey<Int> CreateExtKey(std::string_view key);
EventKey<Int> CreateExtBestKey(std::string_view key);

}  // namespace DefaultEventKeys
}  // namespace Mabble
