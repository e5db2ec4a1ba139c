#pragma once
// An overlay text drawn by a Text label: its text, colour and font. When first enabled it takes the
// font of the current language from the environment; its text stays as designed until a caller
// sets it (UpdateFont() also writes the translation of languageKey).
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "ui/parts/BaseTextParts.h"

namespace Vornik {

class TextParts : public BaseTextParts {
  public:
    PLATFORM_COMPONENT_NAME(TextParts)

    void OnCreate() override;
    void OnStart() override;

    void Show() override;
    void Hide() override;
    void Show(const std::string& text);

    using BaseTextParts::ChangeTextColor;
    void ChangeTextColor(const platform::AnimationCurve* curve, float rate) override;
    TweenHandle ChangeTextColor(const glm::vec4& idealColor, float duration) override;
    void ChangeTextColor(const glm::vec4& color) override;
    void ResetText() override;
    void UpdateText(const std::string& text) override;

    // Replaces the label's font when `font` is set and differs.
    void UpdateFont(const platform::Asset<platform::Font>& font);
    // The environment's font for the current language, then the translation of languageKey.
    void UpdateFont();

    platform::ui::Text* text() const { return text_.get(); }
    std::string CurrentText() const { return text_ ? text_->text : std::string(); }
    glm::vec4 CurrentColor() const { return text_ ? text_->color : glm::vec4(1.0f); }

  protected:
    void ApplyLanguageFont();
    platform::Ref<platform::ui::Text> text_;
};

}  // namespace Vornik
