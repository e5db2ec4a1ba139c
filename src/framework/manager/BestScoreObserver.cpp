/*
 * Rebuilds the text from the caption and the current best score on each Notify; without a
 * ScoreManager the previous text stays.
 */
#include "framework/manager/BestScoreObserver.h"

#include "framework/manager/ScoreManager.h"
#include "ui/localisation/LanguageTranslater.h"

namespace Vornik {

PLATFORM_COMPONENT(BestScoreObserver)

void BestScoreObserver::Notify() {
    ScoreManager* score = ScoreManager::Instance();
    if (!score) return;
    scoreText.SetText(LanguageTranslater::Loc(languageKey) + std::to_string(score->CurrentBestScore()));
}

}  // namespace Vornik
