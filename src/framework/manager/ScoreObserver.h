#pragma once
// Shows the current score, and floats each added amount up from where it was scored.
#include <any>
#include <random>
#include <string>

#include <glm/glm.hpp>

#include "framework/core/Observer.h"
#include "framework/manager/ScoreText.h"
#include "framework/placement/Spawner.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Vornik {

class TextParts;

class ScoreObserver : public Observer {
  public:
    PLATFORM_COMPONENT_NAME(ScoreObserver)
    using Observer::Notify;

    // The framework's texts and the spawner of the floating amounts, made where the scene sets none.
    static constexpr const char* kScoreTextTemplate = "templates/ui/score_text.json";
    static constexpr const char* kSpawnerTemplate = "templates/ui/ui_spawner.json";
    static constexpr const char* kAddScoreTextTemplate = "templates/ui/add_score_text.json";
    // The score text sits this far below its anchor on the game screen.
    static constexpr float kScoreTextDrop = 275.0f;

    void Fields(platform::FieldVisitor& v) override;
    // Makes the score text and the spawner of the floating amounts when the scene sets none.
    void OnCreate() override;

    // The score text shows the current score.
    void Notify() override;
    // The same, then the added amount ("+5") floats up at the world position.
    void Notify(const std::any& worldPos) override;
    // The same; a non-empty message heads the amount ("NICE\n+5").
    void Notify(const std::any& worldPos, const std::any& message) override;

    // "+" and the amount, headed by the message and a line break when there is one.
    static std::string AddValueText(int amount, const std::string& message = {});

    const std::string& ShownText() const { return scoreText.text(); }
    const std::string& LastAddText() const { return lastAddText; }

    // The floating texts of the scene listen here: (text, world position).
    platform::Event<const std::string&, const glm::vec3&> onShowAddValue;

    ScoreText scoreText;
    platform::Ref<Spawner> addScoreTextSpawner;

  private:
    // A floating text from the spawner at the screen point of `worldPos`; nothing without a spawner.
    TextParts* SpawnAddText(const glm::vec3& worldPos);
    void ShowAddValue(int amount, const glm::vec3& worldPos);
    void ShowAddValue(const std::string& text, const glm::vec3& worldPos);
    // Sets the text, shows it for `duration`, then shrinks it away over `fadeTime` and deactivates it.
    static void ShowAndFade(TextParts* parts, const std::string& text, float duration, float fadeTime);

    std::string lastAddText;
    std::mt19937 random{20261223u};
};

}  // namespace Vornik
