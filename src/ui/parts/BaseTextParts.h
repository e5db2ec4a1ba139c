#pragma once
// Base of the overlay's text elements: a localisation key, the label's colour at creation and the
// text-colour tween. The operations on the label itself live in TextParts; here they do nothing.
#include <string>

#include "ui/parts/UiParts.h"

namespace Vornik {

class BaseTextParts : public UiParts {
  public:
    PLATFORM_COMPONENT_NAME(BaseTextParts)

    void Fields(platform::FieldVisitor& v) override;

    // One step of the text-colour tween.
    virtual void ChangeTextColor(const platform::AnimationCurve* /*curve*/, float /*rate*/) {}
    // Tween from the label's current colour; the base has no label and starts nothing.
    virtual TweenHandle ChangeTextColor(const glm::vec4& /*idealColor*/, float /*duration*/) { return {}; }
    virtual void ChangeTextColor(const glm::vec4& /*color*/) {}
    virtual void ResetText() {}
    virtual void UpdateText(const std::string& /*text*/) {}

    using UiParts::ChangeColor;
    void ChangeColor(const glm::vec4& color) override { ChangeTextColor(color); }

    // Tween of the text colour from startColor to idealColor with textColorCurve.
    TweenHandle ChangeTextColor(const glm::vec4& startColor, const glm::vec4& idealColor, float duration,
                                Action onFinish = nullptr);

    const std::string& LanguageKey() const { return languageKey; }
    const glm::vec4& InitColor() const { return initColor; }

    std::string languageKey;
    platform::Asset<platform::AnimationCurve> textColorCurve;
    glm::vec4 startColor{1.0f}, endColor{1.0f};

  protected:
    glm::vec4 initColor{1.0f};
    TweenHandle textColorCor;
};

}  // namespace Vornik
