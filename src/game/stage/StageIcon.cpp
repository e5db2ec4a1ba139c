/*
 * Drives one stage's dot: Init resets it to the open look, and IsCleared reads the inner icon's
 * visible state back instead of keeping a flag.
 */
#include "game/stage/StageIcon.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

PLATFORM_COMPONENT(StageIcon)

void StageIcon::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("normalSprite", normalSprite);
    v("clearSprite", clearSprite);
    v("innerIcon", innerIcon);
}

void StageIcon::Init() {
    if (!gameObject()->activeSelf()) Activate();
    ChangeImage(normalSprite);
    if (innerIcon) innerIcon->Hide();
}

bool StageIcon::IsCleared() const {
    auto* image = innerIcon ? innerIcon->image() : nullptr;
    // An inactive ancestor makes this false too.
    return image && image->enabled() && innerIcon->gameObject()->activeInHierarchy();
}
