#pragma once
// The panel that announces an item an achievement unlocked.
#include "framework/panel/Panel.h"
#include "framework/shop/PurchaseDialog.h"

namespace Vornik {

class NewSkinNotifyPanel : public Panel {
  public:
    PLATFORM_COMPONENT_NAME(NewSkinNotifyPanel)
    void Fields(platform::FieldVisitor& v) override;
    void Activate() override;

    platform::Ref<NewSkinNotifyDialog> dialog;
};

}  // namespace Vornik
