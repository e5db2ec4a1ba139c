#pragma once
// The title's start area: the first touch on it starts play, hands touches on the play area to the
// skip-button hider and takes itself away.
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "ui/parts/ImageParts.h"

class SkipButtonHider;

class GameStartTrigger : public Vornik::ImageParts, public platform::ui::PointerDownHandler {
  public:
    PLATFORM_COMPONENT_NAME(GameStartTrigger)
    void Fields(platform::FieldVisitor& v) override;
    void OnActivate() override;
    void OnPointerDown(const platform::ui::PointerEventData& e) override;

    platform::Ref<SkipButtonHider> skipButtonHider;
};
