#pragma once
// A "+amount" that rises from just above the player and fades out in half a second. It is a text part:
// the colour each step computes is the colour its label is drawn in.
#include <glm/glm.hpp>

#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "ui/parts/TextParts.h"

namespace Vornik {

class PlayingResultText : public TextParts {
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

    platform::Ref<platform::SceneObject> player;
    platform::AnimationCurve colorCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    glm::vec4 eColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 sPos{0.0f};
    glm::vec3 ePos{0.0f};

  private:
    platform::Routine Animate();
    static glm::vec3 ScreenPoint(const glm::vec3& world);

    platform::RoutineId cor;
};

}  // namespace Vornik
