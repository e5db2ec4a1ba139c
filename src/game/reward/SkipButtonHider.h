#pragma once
// A see-through image over the play area, under the game panel's buttons: the first touch on the
// stage withdraws the skip offer. The same touch still cuts (the cutter lets presses on it through).
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "ui/parts/ImageParts.h"

class SkipButton;

class SkipButtonHider : public Vornik::ImageParts, public platform::ui::PointerDownHandler {
  public:
    PLATFORM_COMPONENT_NAME(SkipButtonHider)
    void Fields(platform::FieldVisitor& v) override;
    void OnPointerDown(const platform::ui::PointerEventData& e) override;

    platform::Ref<SkipButton> skipButton;
};
