#pragma once
// The garage's panel: the cutter is off while it is shown.
#include "game/cut/CutterBlockingPanel.h"

class ShopPanel : public CutterBlockingPanel {
  public:
    PLATFORM_COMPONENT_NAME(ShopPanel)
};
