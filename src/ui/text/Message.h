#pragma once
// A floating message: shown at its place, it rises 150 units into it while it fades out as its
// colour curve says, then hides. A new message restarts the float from the bottom.
#include <string>

#include "ui/parts/TextParts.h"

namespace Vornik {

class Message : public TextParts {
  public:
    PLATFORM_COMPONENT_NAME(Message)
    static constexpr float kRise = 150.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    void Display(const std::string& text, float duration);

    platform::Asset<platform::AnimationCurve> colorCurve;
    glm::vec3 initPos{0.0f};

  protected:
    TweenHandle displayCor;
};

}  // namespace Vornik
