/*
 * Keeps a switch's stored value, its live effect and the button's face in step. Activation loads
 * the value, applies it and draws the face; a click inverts the live value, applies it, saves it
 * and redraws. Subclasses supply the key, the live value and the effect.
 */
#include "ui/settings/ToggleIcon.h"

#include "framework/core/Config.h"
#include "sdk/device/VibrationManager.h"
#include "sdk/storage/SecurePrefs.h"

namespace Vornik {

PLATFORM_COMPONENT(SeIcon)
PLATFORM_COMPONENT(VibrationIcon)

void ToggleIcon::Fields(platform::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("enableState", enableState);
    v("disableState", disableState);
    v("activeColor", activeColor);
    v("deactiveColor", deactiveColor);
}

void ToggleIcon::OnActivate() {
    ButtonParts::OnActivate();
    bool on = Mabble::SecurePrefs::LoadEncryptedBool(Key(), true);
    // Applied as well as drawn, because ChangeMode inverts the live value, not the stored one.
    Apply(on);
    UpdateState(on);
}

void ToggleIcon::OnClick() {
    ButtonParts::OnClick();
    ChangeMode();
}

void ToggleIcon::ChangeMode() {
    bool on = !Current();
    Apply(on);
    Mabble::SecurePrefs::SaveEncryptedBool(Key(), on);
    UpdateState(on);
}

void ToggleIcon::UpdateState(bool on) {
    ImageParts* face = buttonImage ? buttonImage.get() : this;
    // A state without a sprite keeps the current image and changes only the colour.
    if (auto& sprite = on ? enableState : disableState) face->ChangeImage(sprite);
    // The qualified call bypasses any override of ChangeColor when the button is its own face.
    if (face == this)
        ImageParts::ChangeColor(on ? activeColor : deactiveColor);
    else
        face->ChangeColor(on ? activeColor : deactiveColor);
}

bool SeIcon::Current() const {
    Config* config = Config::Instance();
    return config && config->CanPlaySound();
}

void SeIcon::Apply(bool on) {
    if (Config* config = Config::Instance()) config->SetCanPlaySound(on);
}

bool VibrationIcon::Current() const {
    Config* config = Config::Instance();
    return config && config->CanPlayVibration();
}

void VibrationIcon::Apply(bool on) {
    if (Config* config = Config::Instance()) config->SetCanPlayVibration(on);
    Mabble::VibrationManager::Instance().SetEnable(on);
}

}  // namespace Vornik
