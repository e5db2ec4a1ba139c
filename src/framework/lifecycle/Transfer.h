#pragma once
// A touch area of a panel: an image that catches touches while it is active. GameTransfer starts
// play as soon as a finger goes down on it; TitleTransfer restarts the game on a click.
#include "platform/ui/PointerEvents.h"
#include "ui/parts/ImageParts.h"

namespace Vornik {

class Transfer : public ImageParts, public platform::ui::PointerClickHandler {
  public:
    PLATFORM_COMPONENT_NAME(Transfer)
    void OnActivate() override;
    void OnPointerClick(const platform::ui::PointerEventData& e) override;
    virtual void OnClick() {}
};

class GameTransfer : public Transfer, public platform::ui::PointerDownHandler {
  public:
    PLATFORM_COMPONENT_NAME(GameTransfer)
    void OnPointerDown(const platform::ui::PointerEventData& e) override;
    // GameManager.StartGame().
    virtual void OnDown();
};

class TitleTransfer : public Transfer {
  public:
    PLATFORM_COMPONENT_NAME(TitleTransfer)
    // GameManager.Retry(): back to the title through a scene reload.
    void OnClick() override;
};

}  // namespace Vornik
