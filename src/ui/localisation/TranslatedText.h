#pragma once
// Keeps the TextParts on its element in the player's language: from its creation on (so a text that
// is hidden at first is never drawn untranslated when it appears), and again whenever the language
// changes, the text takes the font of the language and the translation of its languageKey
// (TextParts::UpdateFont()).
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "ui/parts/TextParts.h"

namespace Vornik {

class TranslatedText : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(TranslatedText)
    void OnCreate() override;
    void OnDestroy() override;

  private:
    platform::Ref<TextParts> text_;
    platform::Event<>::Id listener_ = 0;
    bool listening_ = false;
};

}  // namespace Vornik
