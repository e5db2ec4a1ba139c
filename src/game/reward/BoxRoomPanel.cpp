/*
 * Ties the lucky box room to its panel's showing and hiding, and traces each change once.
 */
#include "game/reward/BoxRoomPanel.h"

#include "game/reward/BoxRoom.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"

PLATFORM_COMPONENT(BoxRoomPanel)

void BoxRoomPanel::Fields(platform::FieldVisitor& v) {
    CutterBlockingPanel::Fields(v);
    v("boxRoom", boxRoom);
}

void BoxRoomPanel::Activate() {
    // Read before the base call changes it. Activating a shown panel again restarts the room but
    // writes no second trace.
    bool wasShown = IsActive();
    CutterBlockingPanel::Activate();
    if (boxRoom) boxRoom->Activate();
    if (!wasShown) platform::Trace::Write("room", {{"room", "lucky_box"}, {"shown", true}});
}

void BoxRoomPanel::Deactivate() {
    bool wasShown = IsActive();
    // The room is closed only if its object is still on, before the panel itself goes.
    if (boxRoom && boxRoom->gameObject()->activeSelf()) boxRoom->Deactivate();
    CutterBlockingPanel::Deactivate();
    if (wasShown) platform::Trace::Write("room", {{"room", "lucky_box"}, {"shown", false}});
}
