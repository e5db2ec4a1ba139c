/*
 * Shows a key slot as lit or dimmed through its sprite and opacity. DoOn and DoOff alone change
 * isEnable, and the other methods go through them, so flag and look change together.
 */
#include "game/reward/KeyIcon.h"

PLATFORM_COMPONENT(KeyIcon)

void KeyIcon::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("enableState", enableState);
    v("disableState", disableState);
    v("isTranslucentInOff", isTranslucentInOff);
}

void KeyIcon::Prepare(bool enable) {
    ChangeScale(glm::vec3(1.0f));
    Rotate(glm::vec3(0.0f));
    if (enable)
        DoOn();
    else
        DoOff();
}

void KeyIcon::DoOn() {
    isEnable = true;
    if (enableState) ChangeImage(enableState);
    if (isTranslucentInOff) ChangeColor(glm::vec4(1.0f));
}

void KeyIcon::DoOff() {
    isEnable = false;
    // An unset sprite keeps the current image, leaving only the opacity to tell the states apart.
    if (disableState) ChangeImage(disableState);
    if (isTranslucentInOff) ChangeColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
}

void KeyIcon::OnGet() {
    DoOn();
    // Flat, then tall, then back to scale 1, each step started by the end of the one before: 0.63
    // s in all.
    ChangeScale(glm::vec3(1.0f), glm::vec3(1.3f, 0.7f, 1.0f), 0.2f, [this] {
        ChangeScale(glm::vec3(0.6f, 1.4f, 1.0f), 0.3f, [this] { ChangeScale(glm::vec3(1.0f), 0.13f); });
    });
}
