#pragma once
// Per-stage records of starts, failures and clears, for the normal and the bonus levels.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Mabble {

struct ScoreSet {
    int playCount = 0;
    int clearCount = 0;
    long long lastScore = 0;
    int lastContinueCount = 0;
    long long totalScore = 0;
    int totalContinueCount = 0;
    long long bestScore = 0;
    bool isStartStageCalled = false;
    double AverageScore() const { return clearCount ? static_cast<double>(totalScore) / clearCount : 0.0; }
};

class StageScoreManager {
  public:
    static constexpr const char* DefaultKey = "Normal";
    static constexpr const char* BonusKey = "Bonus";

    explicit StageScoreManager(std::string name) : name(std::move(name)) {}

    // The managers of this thread's game.
    static StageScoreManager& Default();
    static StageScoreManager& BonusStage();

    void StartStage(int stageId);
    void Fail(int stageId);
    bool Success(int stageId, long long score, int continueCount);

    bool HasScoreSet(int stageId) const { return records.count(stageId) > 0; }
    const ScoreSet* GetScoreSet(int stageId) const;
    long long GetBestScore(int stageId, long long defaultValue) const;

    int LastPlayStageID() const { return lastPlayStageId; }
    int LastClearStageID() const { return lastClearStageId; }
    int MaxClearStageID() const { return maxClearStageId; }
    static std::string GetStageName(const std::string& name, int stageId);
    const std::string& Name() const { return name; }

    // Every call in order ("start 4", "success 4", "fail 4"), for checks of the flow.
    const std::vector<std::string>& Calls() const { return calls; }
    void Reset();

  private:
    std::string name;
    std::map<int, ScoreSet> records;
    int lastPlayStageId = 0, lastClearStageId = 0, maxClearStageId = 0;
    std::vector<std::string> calls;
};

}  // namespace Mabble
