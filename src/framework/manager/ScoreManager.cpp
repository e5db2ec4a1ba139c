/*
 * Keeps the running score in memory and tells the observers when it changes. Init has to run
 * before points are added, because it overwrites all three counters. Each Increase goes through
 * Add and then notifies the score observer, which reads the total and the last amount back from
 * here. In this class only SaveCurrentScore and ResetCurrentScore write to storage.
 */
#include "framework/manager/ScoreManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/core/GameStructure.h"
#include "framework/manager/ScoreObserver.h"
#include "platform/core/Template.h"
#include "sdk/storage/SecurePrefs.h"

namespace Vornik {

PLATFORM_COMPONENT(ScoreManager)

void ScoreManager::Fields(platform::FieldVisitor& v) {
    v("scoreObserver", scoreObserver);
    v("bestScoreObserver", bestScoreObserver);
}

void ScoreManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Manager);
    InitObserver();
}

void ScoreManager::InitObserver() {
    // An observer that is already set is kept, so a second call makes no second one.
    if (scoreObserver) return;
    platform::SceneObject* obj =
        platform::CreateObject("ScoreObserver", &GameStructure::Observers()->transform());
    scoreObserver = obj->AddComponent<ScoreObserver>();
}

void ScoreManager::Init() {
    currentScore = Mabble::SecurePrefs::LoadEncryptedInt(Key, 0);
    currentBestScore = Mabble::SecurePrefs::LoadEncryptedInt(BestScoreKey, 0);
    additionalScore = 0;
    if (scoreObserver) scoreObserver->Notify();
    if (bestScoreObserver) bestScoreObserver->Notify();
}

void ScoreManager::Add(int value) {
    additionalScore = value;
    // Summed in 64 bits so the addition can't overflow before the clamp: 999999990 plus 20 gives
    // 1000000010 and is kept as 999999999, while additionalScore stays 20.
    std::int64_t sum = static_cast<std::int64_t>(currentScore) + value;
    currentScore = static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, MaxScore));
}

void ScoreManager::Increase(int value) {
    Add(value);
    if (scoreObserver) scoreObserver->Notify();
}

void ScoreManager::Increase(int value, const glm::vec3& worldPos, const std::string& message) {
    Add(value);
    if (scoreObserver) scoreObserver->Notify(worldPos, message);
}

void ScoreManager::UpdateScore() {
    if (scoreObserver) scoreObserver->Notify();
}

void ScoreManager::ResetCurrentScore() {
    // Compared before the score is zeroed; a score equal to the best writes nothing to its key.
    if (currentScore > currentBestScore) {
        currentBestScore = currentScore;
        Mabble::SecurePrefs::SaveEncryptedInt(BestScoreKey, currentScore);
    }
    currentScore = 0;
    SaveCurrentScore();
}

void ScoreManager::SaveCurrentScore() {
    Mabble::SecurePrefs::SaveEncryptedInt(Key, currentScore);
}

}  // namespace Vornik
