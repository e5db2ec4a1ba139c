/*
 * Looks up the text beside it once, in OnCreate, and forwards strings to it; without one, SyncText
 * does nothing.
 */
#include "ui/text/TextSynchronizer.h"

#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(TextSynchronizer)

void TextSynchronizer::OnCreate() {
    syncText = gameObject()->GetComponent<TextParts>();
}

void TextSynchronizer::SyncText(const std::string& text) {
    if (syncText) syncText->UpdateText(text);
}

}  // namespace Vornik
