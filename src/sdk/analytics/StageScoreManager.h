#pragma once
// Per-stage records of starts, failures and clears, for the normal and the bonus levels, kept in
// key-value stores (one per hundred stages, plus one for the progress markers). Each call counts the
// game in the user data and reports the stage funnel to analytics, unless switched off.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace Mabble {

class KeyValueStore;
class KeyValueStoreRepository;

struct ScoreSet {
    std::int32_t playCount = 0;
    std::int32_t clearCount = 0;
    std::int64_t lastScore = 0;
    std::int32_t lastContinueCount = 0;
    std::int64_t totalScore = 0;
    std::int32_t totalContinueCount = 0;
    std::int64_t bestScore = 0;
    bool isStartStageCalled = false;
    double AverageScore() const { return clearCount ? static_cast<double>(totalScore) / clearCount : 0.0; }

    void Fields(platform::FieldVisitor& v) {
        v("playCount", playCount);
        v("clearCount", clearCount);
        v("lastScore", lastScore);
        v("lastContinueCount", lastContinueCount);
        v("totalScore", totalScore);
        v("totalContinueCount", totalContinueCount);
        v("bestScore", bestScore);
        v("isStartStageCalled", isStartStageCalled);
    }
};

class StageScoreManager {
  public:
    using BetterScore = std::function<bool(std::int64_t stored, std::int64_t score)>;
    static constexpr const char* DefaultKey = "Normal";
    static constexpr const char* BonusKey = "Bonus";
    static constexpr const char* DataSuffix = ".Data";

    explicit StageScoreManager(std::string name);
    StageScoreManager(std::string name, BetterScore isBetterScore, KeyValueStoreRepository& keyValueStoreRepository);

    // The managers of this thread's game.
    static StageScoreManager& Default();
    static StageScoreManager& BonusStage();

    void StartStage(int stageId);
    void Fail(int stageId);
    // True when the score is a new best by the manager's rule (never for a stage's first record).
    bool Success(int stageId, std::int64_t score, int continueCount);

    bool HasScoreSet(int stageId);
    std::optional<ScoreSet> GetScoreSet(int stageId);
    std::int64_t GetBestScore(int stageId, std::int64_t defaultValue);

    // Free-form data per stage, beside its record.
    template <class T>
    void SaveStageData(int stageId, const T& data);
    template <class T>
    T LoadStageData(int stageId);
    void DeleteStageData(int stageId);

    int LastPlayStageID();
    int LastClearStageID();
    int MaxClearStageID();
    void SetLastPlayStageID(int id);
    void SetLastClearStageID(int id);
    void SetMaxClearStageID(int id);

    // "Normal:000012".
    static std::string GetStageName(const std::string& name, int stageId);
    std::string GetStageName(int stageId) const { return GetStageName(name, stageId); }
    // The group of the stage's hundred: "Normal.Til100" for stage 123.
    std::string ToKVSKey(int stageId) const;
    // The stage's group store ("Normal.Normal.Til100").
    KeyValueStore& GetStore(int stageId);
    const std::string& Name() const { return name; }

    bool CoorperateWithUserDataManager = true;
    bool CoorperateWithAnalyticsManager = true;

    // Every call in order ("start 4", "success 4", "fail 4"), for checks of the flow.
    const std::vector<std::string>& Calls() const { return calls; }
    // Forgets the opened stores and the calls, so the next call reads the data folder anew (tests).
    void Reset();

  private:
    KeyValueStore& MetaDataStore();
    void Store(int stageId, const ScoreSet& record);
    // Runs `change` with the stage's store and the markers' store each saved once at the end.
    void InOneWrite(int stageId, const std::function<void()>& change);

    std::string name;
    BetterScore isBetterScore;
    KeyValueStoreRepository* kvsRepository;
    KeyValueStore* metaDataStore = nullptr;
    std::map<std::string, KeyValueStore*> scoreStores;
    std::vector<std::string> calls;
};

// Other kinds of managers, for games that need them.
namespace StageScoreManagers {
StageScoreManager CreateLowerIsBetter(const std::string& name);
StageScoreManager CreateForHardMode();
StageScoreManager CreateForEasyMode();
StageScoreManager CreateForNoCoorperation(const std::string& name);
}  // namespace StageScoreManagers

}  // namespace Mabble

#include "sdk/storage/KeyValueStore.h"

namespace Mabble {

template <class T>
void StageScoreManager::SaveStageData(int stageId, const T& data) {
    GetStore(stageId).Set(std::to_string(stageId) + DataSuffix, data);
}

template <class T>
T StageScoreManager::LoadStageData(int stageId) {
    try {
        return GetStore(stageId).Get<T>(std::to_string(stageId) + DataSuffix);
    } catch (const KeyValueStore::ParseError& e) {
        platform::Log::Error(e.what());
        return T{};
    }
}

}  // namespace Mabble
