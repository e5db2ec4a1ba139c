/*
 * Ties the garage's visibility to the panel's: opening runs the base panel first, and closing
 * hides the garage first, if it is still active.
 */
#include "game/skin/ShopPanel.h"

#include "game/skin/Garage.h"
#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(ShopPanel)

void ShopPanel::Fields(platform::FieldVisitor& v) {
    CutterBlockingPanel::Fields(v);
    v("garage", garage);
}

void ShopPanel::Activate() {
    CutterBlockingPanel::Activate();
    if (garage) garage->Show();
}

void ShopPanel::Deactivate() {
    if (garage && garage->gameObject()->activeSelf()) garage->Hide();
    CutterBlockingPanel::Deactivate();
}
