#pragma once
// The chest room's panel: the cutter is off while it is shown, and the room shows with it.
#include "game/cut/CutterBlockingPanel.h"
#include "platform/core/Ref.h"

class ChestRoomWindow;

class ChestRoomPanel : public CutterBlockingPanel {
  public:
    PLATFORM_COMPONENT_NAME(ChestRoomPanel)
    void Fields(platform::FieldVisitor& v) override;
    void Activate() override;
    void Deactivate() override;

    platform::Ref<ChestRoomWindow> chestRoom;
};
