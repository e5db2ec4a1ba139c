#include "framework/manager/BestScoreObserver.h"

#include "framework/manager/ScoreManager.h"

namespace Vornik {

PLATFORM_COMPONENT(BestScoreObserver)

void BestScoreObserver::Notify() {
    ScoreManager* score = ScoreManager::Instance();
    if (!score) return;
    std::string caption = translate ? translate(languageKey) : languageKey;
    scoreText.SetText(caption + std::to_string(score->CurrentBestScore()));
}

}  // namespace Vornik
