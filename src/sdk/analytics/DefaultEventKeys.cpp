/*
 * Builds the SDK's shared analytics keys, pairing an event name with its parameter names and value
 * types. The fixed keys are function-local statics generated by a macro, so a key keeps one
 * address for the whole process, which EventKeyListFilter relies on when it compares addresses.
 * Keys whose names depend on an item type or a score key are built anew and returned by value
 * instead. In both cases the EventKey constructor cleans the finished names.
 */
#include "sdk/analytics/DefaultEventKeys.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "platform/services/AnalyticsBackends.h"

namespace Mabble::DefaultEventKeys {

using General = platform::GeneralAnalyticsService;
using namespace EventName;
using namespace ParameterName;

namespace ParameterName {
// The header declares these extern, which gives them external linkage here; a const at namespace
// scope would otherwise be private to this source file.
const char* const Success = General::ParameterSuccess;
const char* const Score = General::ParameterScore;
const char* const AchievementId = General::ParameterAchievementId;
const char* const StageName = General::ParameterLevelName;
const char* const Quantity = General::ParameterQuantity;
}  // namespace ParameterName

// Variadic, because the number of parameter names differs from key to key. The static is
// initialised once, even when several threads race for the first call.
#define PINCUT_EVENT_KEY(Function, Type, ...)   \
    const Type& Function() {                    \
        static const Type key(__VA_ARGS__);     \
        return key;                             \
    }

PINCUT_EVENT_KEY(BeginTutorialKey, EventKey<>, General::EventTutorialBegin)
PINCUT_EVENT_KEY(CompleteTutorialKey, EventKey<bool>, General::EventTutorialComplete, Success)
using PostScore = EventKey<Int, Text, Int>;
// The alias is needed because the preprocessor would split EventKey<Int, Text, Int> at its commas
// and take the pieces as separate macro arguments.
PINCUT_EVENT_KEY(PostScoreKey, PostScore, General::EventPostScore, Score, ScoreGroup, ContinueCount)
PINCUT_EVENT_KEY(PostBestScoreKey, EventKey<Int>, PostBestScore, Score)
PINCUT_EVENT_KEY(UnlockAchievementKey, EventKey<Text>, General::EventUnlockAchievement, AchievementId)
using TextText = EventKey<Text, Text>;
// Shares its event name with UnlockAchievementKey, so EventNameFilter treats the two alike while
// EventKeyListFilter tells them apart.
PINCUT_EVENT_KEY(UnlockGroupAchievementKey, TextText, General::EventUnlockAchievement, AchievementId,
                 AchievementGroup)
PINCUT_EVENT_KEY(PostRateScoreKey, EventKey<Int>, PostRateScore, Score)
PINCUT_EVENT_KEY(StartStageKey, EventKey<Text>, StartStage, StageName)
using TextBool = EventKey<Text, bool>;
PINCUT_EVENT_KEY(EndStageKey, TextBool, EndStage, StageName, Success)
PINCUT_EVENT_KEY(FirstStartStageKey, EventKey<Text>, StartStageFirst, StageName)
using TextInt = EventKey<Text, Int>;
PINCUT_EVENT_KEY(FirstClearStageKey, TextInt, ClearStageFirst, StageName, FailureCountBeforeClear)
using StageScore = EventKey<Text, Long, Int>;
PINCUT_EVENT_KEY(PostStageScoreKey, StageScore, General::EventPostScore, StageName, Score, ContinueCount)
PINCUT_EVENT_KEY(Play10TimesKey, EventKey<>, Play10Times)
PINCUT_EVENT_KEY(StartInterstitialAdKey, EventKey<Text>, StartInterstitialAd, AdKey)
PINCUT_EVENT_KEY(ClickInterstitialAdKey, EventKey<Text>, ClickInterstitialAd, AdKey)
PINCUT_EVENT_KEY(EndInterstitialAdKey, EventKey<Text>, EndInterstitialAd, AdKey)
PINCUT_EVENT_KEY(NotLoadedInterstitialAdKey, EventKey<Text>, NotLoadedInterstitialAd, AdKey)
PINCUT_EVENT_KEY(StartRewardAdKey, EventKey<Text>, StartRewardAd, AdKey)
PINCUT_EVENT_KEY(ClickRewardAdKey, EventKey<Text>, ClickRewardAd, AdKey)
PINCUT_EVENT_KEY(EndRewardAdKey, TextBool, EndRewardAd, AdKey, AdWatchAll)
PINCUT_EVENT_KEY(NotLoadedRewardAdKey, EventKey<Text>, NotLoadedRewardAd, AdKey)
PINCUT_EVENT_KEY(ShowBannerKey, EventKey<Text>, ShowBanner, AdKey)
PINCUT_EVENT_KEY(ClickBannerKey, EventKey<Text>, ClickBanner, AdKey)
PINCUT_EVENT_KEY(StartCrossPromotionAdKey, TextText, StartCrossPromotionAd, AppIdentifierKey, AdFileNameKey)
PINCUT_EVENT_KEY(ClickCrossPromotionAdKey, TextText, ClickCrossPromotionAd, AppIdentifierKey, AdFileNameKey)
PINCUT_EVENT_KEY(GetSkinKey, TextInt, GetSkin, SkinId, Quantity)
PINCUT_EVENT_KEY(ChangeSkinKey, EventKey<Text>, ChangeSkin, SkinId)
#undef PINCUT_EVENT_KEY

EventKey<Text, Int> CreateGetAnyItemEventKey(std::string_view type) {
    // Type "gem" gives the event "gem_get" with "gem_id" and the quantity. fmt::runtime leaves the
    // check of the pattern to run time, where a malformed one throws.
    return EventKey<Text, Int>(fmt::format(fmt::runtime(GetAnyItem), type), fmt::format(fmt::runtime(AnyItemId), type), Quantity);
}

EventKey<Text, Int> CreateConsumeAnyItemEventKey(std::string_view type) {
    // Names are cut at 40 characters, so a type longer than 32 loses the end of "_consume".
    return EventKey<Text, Int>(fmt::format(fmt::runtime(ConsumeAnyItem), type), fmt::format(fmt::runtime(AnyItemId), type), Quantity);
}

namespace {
std::string Lower(std::string_view text) {
    std::string s(text);
    // The unsigned char parameter matters: std::tolower is undefined for a negative char value.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

EventKey<Int> CreateExtKey(std::string_view key) {
    // Key "Time" gives "post_ext_time"; the nine-character prefix leaves 31 characters for the key
    // before the name is cut.
    return EventKey<Int>(fmt::format("post_ext_{0}", Lower(key)), Value);
}

EventKey<Int> CreateExtBestKey(std::string_view key) {
    // The suffix takes five more characters, so "_best" stays whole for keys of up to 26.
    return EventKey<Int>(fmt::format("post_ext_{0}_best", Lower(key)), Value);
}

}  // namespace Mabble::DefaultEventKeys
