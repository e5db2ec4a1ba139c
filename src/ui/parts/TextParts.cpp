/*
 * Forwards an element's text, colour and font to the label on its own object. OnCreate caches the
 * label and its designed colour, later calls write through that reference, and without a label
 * they change nothing. Both OnStart and UpdateFont() choose the font through ApplyLanguageFont.
 */
#include "ui/parts/TextParts.h"

#include "platform/core/SceneObject.h"
#include "ui/localisation/LanguageTranslater.h"
#include "ui/localisation/UiEnvironment.h"

namespace Vornik {

PLATFORM_COMPONENT(TextParts)

void TextParts::OnCreate() {
    text_ = gameObject()->GetComponent<platform::ui::Text>();
    if (text_) initColor = text_->color;
    BaseTextParts::OnCreate();
}

void TextParts::OnStart() {
    ApplyLanguageFont();
}

void TextParts::Show() {
    // Looked up here too, so showing or hiding also works before OnCreate has filled the
    // reference.
    if (!text_) text_ = gameObject()->GetComponent<platform::ui::Text>();
    if (text_) text_->SetEnabled(true);
}

void TextParts::Hide() {
    if (!text_) text_ = gameObject()->GetComponent<platform::ui::Text>();
    if (text_) text_->SetEnabled(false);
}

void TextParts::Show(const std::string& text) {
    UpdateText(text);
    Show();
}

void TextParts::ChangeTextColor(const platform::AnimationCurve* curve, float rate) {
    if (text_) text_->color = UiTween::Lerp(startColor, endColor, UiTween::Evaluate(curve, rate));
}

TweenHandle TextParts::ChangeTextColor(const glm::vec4& idealColor, float duration) {
    // Starting from the colour now on the label lets a tween begun halfway through another
    // continue without a jump.
    return BaseTextParts::ChangeTextColor(CurrentColor(), idealColor, duration);
}

void TextParts::ChangeTextColor(const glm::vec4& color) {
    if (text_) text_->color = color;
}

void TextParts::ResetText() {
    UpdateText("");
}

void TextParts::UpdateText(const std::string& text) {
    if (text_) text_->SetText(text);
}

void TextParts::UpdateFont(const platform::Asset<platform::Font>& font) {
    if (!text_ || !font) return;
    // The same font asset again leaves the label alone, which spares it a needless redraw of its
    // glyphs.
    if (text_->font.get() == font.get()) return;
    text_->font = font;  // the label rasterises again on its next draw
}

void TextParts::ApplyLanguageFont() {
    const UiEnvironment* environment = UiEnvironment::Current();
    if (environment && environment->HasFont())
        UpdateFont(environment->GetFont(LanguageTranslater::CurrentLanguage()));
}

void TextParts::UpdateFont() {
    ApplyLanguageFont();
    // An empty key changes the font only and keeps whatever text a caller has set.
    if (!languageKey.empty()) UpdateText(LanguageTranslater::Loc(languageKey));
}

}  // namespace Vornik
