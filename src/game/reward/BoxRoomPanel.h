#pragma once
// The lucky box room's panel: the cutter is off while it is shown, and the room shows with it.
#include "game/cut/CutterBlockingPanel.h"
#include "platform/core/Ref.h"

class BoxRoom;

class BoxRoomPanel : public CutterBlockingPanel {
  public:
    PLATFORM_COMPONENT_NAME(BoxRoomPanel)
    void Fields(platform::FieldVisitor& v) override;
    void Activate() override;
    void Deactivate() override;

    platform::Ref<BoxRoom> boxRoom;
};
