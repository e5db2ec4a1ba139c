/*
 * Turns a press on its image into a Deactivate() of the skip button, and does nothing while no
 * offer is active.
 */
#include "game/reward/SkipButtonHider.h"

#include "game/reward/SkipButton.h"
#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(SkipButtonHider)

void SkipButtonHider::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("skipButton", skipButton);
}

void SkipButtonHider::OnPointerDown(const platform::ui::PointerEventData&) {
    if (skipButton && skipButton->IsActive()) skipButton->Deactivate();
}
