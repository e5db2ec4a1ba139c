#pragma once
// A score and best score kept in the encrypted preferences ("CurrentScore", "BestScore"), shown by
// a score observer (made under "Observers" when the scene sets none) and a best-score observer.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "framework/core/Observer.h"
#include "framework/core/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace Vornik {

class ScoreManager : public SingletonComponent<ScoreManager> {
  public:
    PLATFORM_COMPONENT_NAME(ScoreManager)

    static constexpr std::string_view Key = "CurrentScore";
    static constexpr std::string_view BestScoreKey = "BestScore";
    static constexpr int MaxScore = 999999999;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    // Makes the score observer when the scene did not set one.
    void InitObserver();
    // Reads both scores and shows them.
    void Init();
    // Adds to the score (stopping at MaxScore) and shows it; with a world position the added
    // amount also floats up there, headed by `message` when it is not empty.
    void Increase(int value);
    void Increase(int value, const glm::vec3& worldPos, const std::string& message);
    void UpdateScore();
    // Keeps a new best, then starts the score again from 0 (stored).
    void ResetCurrentScore();
    void SaveCurrentScore();

    int CurrentScore() const { return currentScore; }
    int CurrentBestScore() const { return currentBestScore; }
    int AdditionalScore() const { return additionalScore; }
    bool IsBestScore() const { return currentScore > currentBestScore; }

    platform::Ref<Observer> scoreObserver;
    platform::Ref<Observer> bestScoreObserver;

  private:
    void Add(int value);

    int currentScore = 0;
    int currentBestScore = 0;
    int additionalScore = 0;
};

}  // namespace Vornik
