/*
 * Ties the chest room to its panel's showing and hiding, and traces each change once.
 */
#include "game/reward/ChestRoomPanel.h"

#include "game/reward/ChestRoomWindow.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"

PLATFORM_COMPONENT(ChestRoomPanel)

void ChestRoomPanel::Fields(platform::FieldVisitor& v) {
    CutterBlockingPanel::Fields(v);
    v("chestRoom", chestRoom);
}

void ChestRoomPanel::Activate() {
    // Read before the base call changes it, so activating a shown panel again writes no second
    // trace.
    bool wasShown = IsActive();
    CutterBlockingPanel::Activate();
    if (chestRoom) {
        // The room's object is switched on before the room starts its work, and off only after the
        // room has shut down its set.
        chestRoom->gameObject()->SetActive(true);
        chestRoom->Activate();
    }
    if (!wasShown) platform::Trace::Write("room", {{"room", "chest"}, {"shown", true}});
}

void ChestRoomPanel::Deactivate() {
    bool wasShown = IsActive();
    if (chestRoom) {
        chestRoom->Deactivate();
        chestRoom->gameObject()->SetActive(false);
    }
    CutterBlockingPanel::Deactivate();
    if (wasShown) platform::Trace::Write("room", {{"room", "chest"}, {"shown", false}});
}
