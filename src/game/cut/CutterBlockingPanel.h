#pragma once
// A panel shown over the stage (the garage, the lucky box room, the chest room): while it is shown
// the cutter is off, so a swipe on the panel cuts nothing behind it.
#include "framework/panel/Panel.h"
#include "platform/core/Ref.h"

class FixCutter;

class CutterBlockingPanel : public Vornik::Panel {
  public:
    void Fields(platform::FieldVisitor& v) override;
    void Activate() override;
    void Deactivate() override;

  protected:
    // The scene's cutter when the field is not set (the cutter is not part of the canvas).
    FixCutter* Cutter();
    platform::Ref<FixCutter> fixCutter;
};
