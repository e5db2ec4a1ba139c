/*
 * Builds the garage panel once, on the first start or show, and switches panel and object on and
 * off together.
 */
#include "game/skin/Garage.h"

#include "game/skin/GaragePanel.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(Garage)

void Garage::Fields(platform::FieldVisitor& v) {
    v("garagePanel", garagePanel);
}

void Garage::OnStart() {
    Prepare();
}

void Garage::Prepare() {
    if (prepared) return;
    prepared = true;
    if (garagePanel) garagePanel->Prepare();
    // Hidden unless the panel was shown before the garage's first frame.
    if (!shown) Hide();
}

void Garage::Show() {
    // Set before Prepare, which would otherwise hide the garage again during its first Show.
    shown = true;
    gameObject()->SetActive(true);
    Prepare();
    if (garagePanel) garagePanel->Show();
}

void Garage::Hide() {
    shown = false;
    if (garagePanel) garagePanel->Hide();
    gameObject()->SetActive(false);
}
