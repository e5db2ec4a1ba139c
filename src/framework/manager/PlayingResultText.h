#pragma once
// A "+amount" that rises from just above the player and fades out in half a second.
#include <glm/glm.hpp>

#include "framework/manager/ScoreText.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace Vornik {

class PlayingResultText : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(PlayingResultText)

    static constexpr float Duration = 0.5f;
    // How far above the player the text starts (world units) and how far it rises (canvas units).
    static constexpr float HeightAbovePlayer = 0.7f;
    static constexpr float Rise = 70.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnEnable() override;

    // Shows "+value" above the player and runs the rise-and-fade; the object is deactivated at the end.
    void Display(int value);

    const std::string& ShownText() const { return text.text(); }
    const glm::vec4& CurrentColor() const { return currentColor; }
    bool IsActive() const { return isActive; }

    platform::Ref<platform::SceneObject> player;
    platform::AnimationCurve colorCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    platform::AnimationCurve moveCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    glm::vec4 initialColor{1.0f};
    glm::vec4 eColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 sPos{0.0f};
    glm::vec3 ePos{0.0f};
    ScoreText text;

  private:
    platform::Routine Animate();
    static glm::vec3 ScreenPoint(const glm::vec3& world);

    platform::RoutineId cor;
    glm::vec4 currentColor{1.0f};
    bool isActive = false;
};

}  // namespace Vornik
