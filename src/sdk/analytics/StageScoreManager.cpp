/*
 * Keeps a score record per stage in key-value stores and turns a stage's start, failure and
 * success into record updates, play counts and analytics events. The three entry points share one
 * path: read the record or begin an empty one, change it in memory, write it together with the
 * stage ids, then send events if that is switched on. A flag in the record, set by the start and
 * cleared by either ending, keeps one play from being counted twice. Store pointers are cached in
 * the manager until Reset.
 */
#include "sdk/analytics/StageScoreManager.h"

#include <fmt/format.h>

#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/DefaultEventKeys.h"
#include "sdk/storage/KeyValueStoreRepository.h"
#include "sdk/storage/UserDataManager.h"

namespace Mabble {
namespace {
constexpr const char* LastPlayKey = "LastPlayStageID";
constexpr const char* LastClearKey = "LastClearStageID";
constexpr const char* MaxClearKey = "MaxClearStageID";
}  // namespace

// The comparison is strict, so equalling the stored best does not count as better.
StageScoreManager::StageScoreManager(std::string name)
    : StageScoreManager(std::move(name), [](std::int64_t stored, std::int64_t score) { return score > stored; },
                        KeyValueStore::Repo()) {}

// Keeps a pointer to the repository, which must therefore outlive the manager.
StageScoreManager::StageScoreManager(std::string name, BetterScore isBetterScore, KeyValueStoreRepository& repository)
    : name(std::move(name)), isBetterScore(std::move(isBetterScore)), kvsRepository(&repository) {}

// One manager per thread, made at that thread's first call, with its own cached store pointers and
// call list.
StageScoreManager& StageScoreManager::Default() {
    static thread_local StageScoreManager manager(DefaultKey);
    return manager;
}

StageScoreManager& StageScoreManager::BonusStage() {
    static thread_local StageScoreManager manager(BonusKey);
    return manager;
}

// The cached pointers came from the repository, so they are dropped along with its contents and
// fetched again on next use.
void StageScoreManager::Reset() {
    kvsRepository->Clear();
    metaDataStore = nullptr;
    scoreStores.clear();
    calls.clear();
}

// Stage 12 of "Hard" becomes "Hard:000012". The padding makes text order match number order up to
// 999999. The ':' can stay because this is sent as a parameter value, and EventKey cleans names
// only.
std::string StageScoreManager::GetStageName(const std::string& name, int stageId) {
    return fmt::format("{0}:{1:06d}", name, stageId);
}

// Integer division groups stages by the hundred: 257 / 100 * 100 is 200, so stages 200 to 299
// share "Hard.Til200".
std::string StageScoreManager::ToKVSKey(int stageId) const {
    return name + ".Til" + std::to_string(stageId / 100 * 100);
}

KeyValueStore& StageScoreManager::GetStore(int stageId) {
    std::string key = ToKVSKey(stageId);
    auto it = scoreStores.find(key);
    if (it != scoreStores.end()) return *it->second;
    // The manager's name is in the key already, so the store is called "Hard.Hard.Til200". Saved
    // records are found under that name, so changing it would leave them behind.
    KeyValueStore& store = kvsRepository->Get(name + "." + key);
    scoreStores[key] = &store;
    return store;
}

KeyValueStore& StageScoreManager::MetaDataStore() {
    if (!metaDataStore) metaDataStore = &kvsRepository->Get(name + ".MetaData");
    return *metaDataStore;
}

// Tests for the key alone: a damaged record gives true here while GetScoreSet returns nothing.
bool StageScoreManager::HasScoreSet(int stageId) { return GetStore(stageId).HasKey(std::to_string(stageId)); }

std::optional<ScoreSet> StageScoreManager::GetScoreSet(int stageId) {
    KeyValueStore& store = GetStore(stageId);
    std::string key = std::to_string(stageId);
    if (!store.HasKey(key)) return std::nullopt;
    try {
        return store.Get<ScoreSet>(key);
    } catch (const KeyValueStore::ParseError& e) {
        // A damaged record counts as none: the next outcome writes a whole new one.
        platform::Log::Error(e.what());
        return std::nullopt;
    }
}

std::int64_t StageScoreManager::GetBestScore(int stageId, std::int64_t defaultValue) {
    auto record = GetScoreSet(stageId);
    return record ? record->bestScore : defaultValue;
}

// These ids read as 0 until one has been saved, so 0 can't be told apart from a real stage 0.
int StageScoreManager::LastPlayStageID() { return MetaDataStore().GetInt(LastPlayKey, 0); }
int StageScoreManager::LastClearStageID() { return MetaDataStore().GetInt(LastClearKey, 0); }
int StageScoreManager::MaxClearStageID() { return MetaDataStore().GetInt(MaxClearKey, 0); }
void StageScoreManager::SetLastPlayStageID(int id) { MetaDataStore().Set(LastPlayKey, std::to_string(id)); }
void StageScoreManager::SetLastClearStageID(int id) { MetaDataStore().Set(LastClearKey, std::to_string(id)); }
void StageScoreManager::SetMaxClearStageID(int id) { MetaDataStore().Set(MaxClearKey, std::to_string(id)); }

void StageScoreManager::DeleteStageData(int stageId) { GetStore(stageId).Remove(std::to_string(stageId) + DataSuffix); }

void StageScoreManager::Store(int stageId, const ScoreSet& record) { GetStore(stageId).Set(std::to_string(stageId), record); }

// The change runs inside the scopes of both stores, the stage group's within the metadata's,
// because an outcome touches a record in one and the stage ids in the other.
void StageScoreManager::InOneWrite(int stageId, const std::function<void()>& change) {
    KeyValueStore& group = GetStore(stageId);
    MetaDataStore().SetMultiKeysScope([&] { group.SetMultiKeysScope(change); });
}

void StageScoreManager::StartStage(int s) {
    calls.push_back("start " + std::to_string(s));
    auto stored = GetScoreSet(s);
    ScoreSet r = stored.value_or(ScoreSet{});
    // The play is counted at the start, and the flag below tells Fail or Success not to count it
    // again.
    r.playCount = stored ? r.playCount + 1 : 1;
    r.isStartStageCalled = true;
    InOneWrite(s, [&] {
        Store(s, r);
        SetLastPlayStageID(s);
    });
    // The record is saved by now, so switching analytics off loses events but no progress.
    if (!CoorperateWithAnalyticsManager) return;
    auto& analytics = AnalyticsManager::Instance();
    // A stage whose first play was recorded by Fail or Success without a start already has a count
    // of 1, so its first StartStage makes 2 and this event is not sent.
    if (r.playCount == 1) analytics.SendEvent(DefaultEventKeys::FirstStartStageKey(), GetStageName(s));
    analytics.SendEvent(DefaultEventKeys::StartStageKey(), GetStageName(s));
}

void StageScoreManager::Fail(int s) {
    calls.push_back("fail " + std::to_string(s));
    auto stored = GetScoreSet(s);
    ScoreSet r = stored.value_or(ScoreSet{});
    if (!stored) {
        r.playCount = 1;
        r.clearCount = 0;
    } else if (!r.isStartStageCalled) {
        // An ending without a start is a play of its own. Start then Fail leaves the count at 1;
        // another Fail with no start makes it 2.
        r.playCount += 1;
    }
    r.isStartStageCalled = false;
    InOneWrite(s, [&] {
        Store(s, r);
        SetLastPlayStageID(s);
    });
    // With user data switched off the total stays 0, so the ten-plays event below is not sent.
    int total = CoorperateWithUserDataManager ? UserDataManager::Instance().IncrementGamePlayCount(1) : 0;
    if (!CoorperateWithAnalyticsManager) return;
    auto& analytics = AnalyticsManager::Instance();
    analytics.SendEvent(DefaultEventKeys::EndStageKey(), GetStageName(s), false);
    // Tests for equality, not "at least", so later plays with a higher total don't send it again.
    if (total == 10) analytics.SendEvent(DefaultEventKeys::Play10TimesKey());
}

bool StageScoreManager::Success(int s, std::int64_t score, int continueCount) {
    calls.push_back("success " + std::to_string(s));
    auto stored = GetScoreSet(s);
    ScoreSet r = stored.value_or(ScoreSet{});
    bool better = false;
    // With no record to compare against, the score becomes the best without asking isBetterScore,
    // and the result stays false.
    if (!stored) {
        r.playCount = 1;
        r.clearCount = 1;
        r.lastScore = r.totalScore = r.bestScore = score;
        r.lastContinueCount = r.totalContinueCount = continueCount;
    } else {
        r.clearCount += 1;
        r.lastScore = score;
        r.totalScore += score;
        r.totalContinueCount += continueCount;
        r.lastContinueCount = continueCount;
        if (!r.isStartStageCalled) r.playCount += 1;
        // The stored score goes first and the new one second; a custom comparison must keep that
        // order.
        if (isBetterScore(r.bestScore, score)) {
            r.bestScore = score;
            better = true;
        }
    }
    r.isStartStageCalled = false;
    InOneWrite(s, [&] {
        Store(s, r);
        SetLastPlayStageID(s);
        SetLastClearStageID(s);
        // Clearing stage 3 and then stage 2 leaves the last cleared id at 2 and the highest at 3.
        if (s > MaxClearStageID()) SetMaxClearStageID(s);
    });
    int total = 0;
    if (CoorperateWithUserDataManager) {
        auto& user = UserDataManager::Instance();
        total = user.IncrementGamePlayCount(1);
        user.IncrementContinueCount(continueCount);
    }
    if (CoorperateWithAnalyticsManager) {
        auto& analytics = AnalyticsManager::Instance();
        // clearCount was raised above, so 1 means this is the first clear. After two failures and
        // this success, playCount is 3 and the failure count sent is 3 - 1 = 2.
        if (r.clearCount == 1)
            analytics.SendEvent(DefaultEventKeys::FirstClearStageKey(), GetStageName(s), r.playCount - r.clearCount);
        analytics.SendEvent(DefaultEventKeys::EndStageKey(), GetStageName(s), true);
        analytics.SendEvent(DefaultEventKeys::PostStageScoreKey(), GetStageName(s), score, continueCount);
        if (total == 10) analytics.SendEvent(DefaultEventKeys::Play10TimesKey());
    }
    return better;
}

namespace StageScoreManagers {

// Suits times or move counts: with 30 stored, 25 is better, while 30 is not.
StageScoreManager CreateLowerIsBetter(const std::string& name) {
    return StageScoreManager(name, [](std::int64_t stored, std::int64_t score) { return score < stored; },
                             KeyValueStore::Repo());
}
// The name is part of the store keys and of the stage names in events, so these modes keep records
// apart from other managers; renaming one would start it with no records.
StageScoreManager CreateForHardMode() { return StageScoreManager("Hard"); }
StageScoreManager CreateForEasyMode() { return StageScoreManager("Easy"); }
// Records and stage ids are still saved; the flags stop just the shared play and continue counts
// and the events.
StageScoreManager CreateForNoCoorperation(const std::string& name) {
    StageScoreManager manager(name);
    manager.CoorperateWithUserDataManager = false;
    manager.CoorperateWithAnalyticsManager = false;
    return manager;
}

}  // namespace StageScoreManagers
}  // namespace Mabble
