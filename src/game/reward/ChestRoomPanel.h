#pragma once
// The chest room's panel: the cutter is off while it is shown.
#include "game/cut/CutterBlockingPanel.h"

class ChestRoomPanel : public CutterBlockingPanel {
  public:
    PLATFORM_COMPONENT_NAME(ChestRoomPanel)
};
