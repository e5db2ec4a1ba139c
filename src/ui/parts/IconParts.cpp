/*
 * Passes a pointer click through OnIconClick to OnClick within the same call. The haptic pulse is
 * skipped when there is no vibration instance, but onClick is still raised.
 */
#include "ui/parts/IconParts.h"

#include "framework/vibration/VornikVibration.h"

namespace Vornik {

PLATFORM_COMPONENT(IconParts)

void IconParts::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("vibrateOnTap", vibrateOnTap);
}

void IconParts::OnPointerClick(const platform::ui::PointerEventData&) {
    OnIconClick();
}

void IconParts::OnIconClick() {
    OnClick();
}

void IconParts::OnClick() {
    if (vibrateOnTap)
        if (auto* vibration = VornikVibration::Instance()) vibration->LightVibrate();
    onClick.Raise();
}

}  // namespace Vornik
