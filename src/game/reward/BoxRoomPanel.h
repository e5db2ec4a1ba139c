#pragma once
// The lucky box room's panel: the cutter is off while it is shown.
#include "game/cut/CutterBlockingPanel.h"

class BoxRoomPanel : public CutterBlockingPanel {
  public:
    PLATFORM_COMPONENT_NAME(BoxRoomPanel)
};
