#pragma once
// The stored chest keys on the garage's Pin page: pins of that page come out of the chest room.
#include "game/reward/KeyList.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/parts/UiParts.h"

class ChestKeyUI : public Vornik::UiParts {
  public:
    PLATFORM_COMPONENT_NAME(ChestKeyUI)

    void Fields(platform::FieldVisitor& v) override;
    void Prepare();
    // Shows the row; the held keys pop in.
    void Show() override;
    void Hide() override;

    platform::Ref<KeyList> keyList;

  private:
    platform::Ref<platform::ui::CanvasGroup> group;
};
