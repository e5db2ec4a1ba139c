#pragma once
// Shows the best score after its localised caption.
#include <string>

#include "framework/core/Observer.h"
#include "framework/manager/ScoreText.h"

namespace Vornik {

class BestScoreObserver : public Observer {
  public:
    PLATFORM_COMPONENT_NAME(BestScoreObserver)
    using Observer::Notify;

    void Fields(platform::FieldVisitor& v) override {
        v("languageKey", languageKey);
        scoreText.Fields("scoreText", v);
    }

    // The caption of languageKey immediately followed by the best score.
    void Notify() override;

    const std::string& ShownText() const { return scoreText.text(); }

    // A key of the string table ("Best : " in English).
    std::string languageKey = "title.best";
    ScoreText scoreText;
};

}  // namespace Vornik
