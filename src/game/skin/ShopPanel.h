#pragma once
// The garage's panel: the cutter is off while it is shown, and the garage shows with it.
#include "game/cut/CutterBlockingPanel.h"
#include "platform/core/Ref.h"

class Garage;

class ShopPanel : public CutterBlockingPanel {
  public:
    PLATFORM_COMPONENT_NAME(ShopPanel)
    void Fields(platform::FieldVisitor& v) override;
    void Activate() override;
    void Deactivate() override;

    platform::Ref<Garage> garage;
};
