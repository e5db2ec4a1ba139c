/*
 * Rewrites the caption on every activation, passing the shown level number to the translated text
 * of kCaptionKey.
 */
#include "ui/text/LevelText.h"

#include <string>

#include "ui/localisation/LanguageTranslater.h"
#include "ui/parts/LevelNumber.h"

namespace Vornik {

PLATFORM_COMPONENT(LevelText)

void LevelText::OnActivate() {
    TextParts::OnActivate();
    UpdateText(LanguageTranslater::Loc(kCaptionKey, ShownCurrentLevel()));
}

}  // namespace Vornik
