#pragma once
// A tappable icon: a click runs OnClick at once (no press animation).
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"
#include "ui/parts/ImageParts.h"

namespace Vornik {

class IconParts : public ImageParts, public platform::ui::PointerClickHandler {
  public:
    PLATFORM_COMPONENT_NAME(IconParts)

    void Fields(platform::FieldVisitor& v) override;
    void OnPointerClick(const platform::ui::PointerEventData& e) override;
    virtual void OnIconClick();
    // With vibrateOnTap a light haptic pulse, then the bound onClick actions.
    virtual void OnClick();

    bool vibrateOnTap = true;
    platform::Event<> onClick;
};

}  // namespace Vornik
