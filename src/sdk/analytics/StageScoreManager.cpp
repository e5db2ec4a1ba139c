#include "sdk/analytics/StageScoreManager.h"

#include <fmt/format.h>

#include "sdk/storage/UserDataManager.h"

namespace Mabble {

StageScoreManager& StageScoreManager::Default() {
    static thread_local StageScoreManager manager(DefaultKey);
    return manager;
}

StageScoreManager& StageScoreManager::BonusStage() {
    static thread_local StageScoreManager manager(BonusKey);
    return manager;
}

void StageScoreManager::Reset() {
    *this = StageScoreManager(name);
}

std::string StageScoreManager::GetStageName(const std::string& name, int stageId) {
    return fmt::format("{0}:{1:06d}", name, stageId);
}

void StageScoreManager::StartStage(int s) {
    calls.push_back("start " + std::to_string(s));
    auto [it, fresh] = records.try_emplace(s);
    ScoreSet& r = it->second;
    r.playCount = fresh ? 1 : r.playCount + 1;
    r.isStartStageCalled = true;
    lastPlayStageId = s;
}

void StageScoreManager::Fail(int s) {
    calls.push_back("fail " + std::to_string(s));
    auto [it, fresh] = records.try_emplace(s);
    ScoreSet& r = it->second;
    if (fresh)
        r.playCount = 1;
    else if (!r.isStartStageCalled)
        r.playCount += 1;
    r.isStartStageCalled = false;
    lastPlayStageId = s;
    // Every ended stage is a play (the advert rules count them).
    UserDataManager::Instance().IncrementGamePlayCount(1);
}

bool StageScoreManager::Success(int s, long long score, int continueCount) {
    calls.push_back("success " + std::to_string(s));
    auto [it, fresh] = records.try_emplace(s);
    ScoreSet& r = it->second;
    bool better = false;
    if (fresh) {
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
        if (score > r.bestScore) {
            r.bestScore = score;
            better = true;
        }
    }
    r.isStartStageCalled = false;
    lastPlayStageId = s;
    lastClearStageId = s;
    if (s > maxClearStageId) maxClearStageId = s;
    UserDataManager& users = UserDataManager::Instance();
    users.IncrementGamePlayCount(1);
    users.IncrementContinueCount(continueCount);
    return better;
}

const ScoreSet* StageScoreManager::GetScoreSet(int s) const {
    auto it = records.find(s);
    return it == records.end() ? nullptr : &it->second;
}

long long StageScoreManager::GetBestScore(int s, long long defaultValue) const {
    const ScoreSet* r = GetScoreSet(s);
    return r ? r->bestScore : defaultValue;
}

}  // namespace Mabble
