/*
 * On each activation, tweens from initColor less one in alpha, so an opaque colour starts at 0, up
 * to initColor.
 */
#include "ui/text/FadeInText.h"

namespace Vornik {

PLATFORM_COMPONENT(FadeInText)

void FadeInText::Fields(platform::FieldVisitor& v) {
    TextParts::Fields(v);
    v("fadeDuration", fadeDuration);
}

void FadeInText::OnActivate() {
    TextParts::OnActivate();
    ChangeTextColor(initColor - glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), initColor, fadeDuration);
}

}  // namespace Vornik
