#include "ui/parts/IconParts.h"

namespace Vornik {

PLATFORM_COMPONENT(IconParts)

void IconParts::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("vibrateOnTap", vibrateOnTap);
}

void IconParts::OnPointerClick(const platform::ui::PointerEventData&) { OnIconClick(); }

void IconParts::OnIconClick() { OnClick(); }

void IconParts::OnClick() { onClick.Raise(); }

}  // namespace Vornik
