#pragma once
// A text in the 3D world (a floating score and the like): its text, size and colour, and colour
// tweens that run on the map object's tween driver.
#include <string>

#include <glm/glm.hpp>

#include "framework/placement/MapObject.h"
#include "platform/core/Ref.h"

namespace platform {
class TextMesh;
}

namespace Vornik {

class WorldText : public MapObject {
  public:
    PLATFORM_COMPONENT_NAME(WorldText)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    void UpdateText(const std::string& text);
    void UpdateFontSize(int size);
    glm::vec4 MyColor() const;
    void ChangeColor(const glm::vec4& color);
    void ChangeColor(const glm::vec4& idealColor, float duration, OnFinish onFinish);
    void ChangeColor(const glm::vec4& startColor, const glm::vec4& idealColor, float duration, OnFinish onFinish);
    void ChangeColor(const platform::AnimationCurve& curve, const glm::vec4& idealColor, float duration,
                     OnFinish onFinish);

    platform::AnimationCurve colorCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);

  private:
    void AnimateColor(const platform::AnimationCurve& curve, float duration, OnFinish onFinish);

    platform::Ref<platform::TextMesh> textMesh;
    glm::vec4 startColor{1.0f}, endColor{1.0f};
    platform::RoutineId colorCor;
};

}  // namespace Vornik
