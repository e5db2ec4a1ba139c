/*
 * Subscribes the element's text to language changes between creation and destruction, so that each
 * change refreshes its font.
 */
#include "ui/localisation/TranslatedText.h"

#include "platform/core/SceneObject.h"
#include "ui/localisation/LanguageTranslater.h"

namespace Vornik {

PLATFORM_COMPONENT(TranslatedText)

void TranslatedText::OnCreate() {
    text_ = gameObject()->GetComponent<TextParts>();
    // The listener captures this Ref, not the component, and checks it before use.
    platform::Ref<TextParts> text = text_;
    listener_ = LanguageTranslater::AddActiveChangeListener([text] {
        if (text) text->UpdateFont();
    });
    listening_ = true;
}

void TranslatedText::OnDestroy() {
    if (listening_) LanguageTranslater::OnChangedLang().Remove(listener_);
    listening_ = false;
}

}  // namespace Vornik
