#pragma once
// Shows the current score, and floats each added amount up from where it was scored.
#include <any>
#include <string>

#include <glm/glm.hpp>

#include "framework/core/Observer.h"
#include "framework/manager/ScoreText.h"
#include "platform/core/Event.h"

namespace Vornik {

class ScoreObserver : public Observer {
  public:
    PLATFORM_COMPONENT_NAME(ScoreObserver)
    using Observer::Notify;

    void Fields(platform::FieldVisitor& v) override { scoreText.Fields("scoreText", v); }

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

  private:
    void ShowAddValue(const std::string& text, const glm::vec3& worldPos);

    std::string lastAddText;
};

}  // namespace Vornik
