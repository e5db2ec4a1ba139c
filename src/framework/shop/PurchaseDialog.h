#pragma once
// Asks before a purchase: the item's thumbnail and price, or for an achievement item its description
// and progress.
#include "framework/shop/SkinItem.h"
#include "platform/core/Ref.h"
#include "ui/parts/UiParts.h"
#include "ui/text/Dialog.h"

namespace Vornik {

class PurchaseDialog : public Dialog {
  public:
    PLATFORM_COMPONENT_NAME(PurchaseDialog)
    static constexpr const char* BuyMessage = "Do you want to\nbuy new skin?";

    void Fields(platform::FieldVisitor& v) override;
    void Show(SkinItem* item);

    platform::Ref<ImageParts> thumbnail;
    platform::Ref<TextParts> priceText;
    platform::Ref<GaugeParts> gauge;
    platform::Ref<UiParts> coinType;
    platform::Ref<UiParts> achievementType;
};

// Announces an item an achievement unlocked; its use button selects it.
class NewSkinNotifyDialog : public Dialog {
  public:
    PLATFORM_COMPONENT_NAME(NewSkinNotifyDialog)
    void Fields(platform::FieldVisitor& v) override;
    void Show();
    void OnTapUseButton();
    void OnTapCancelButton();

    platform::Ref<ImageParts> thumbnail;
    platform::Ref<UiParts> window;
    platform::Ref<TextParts> disctiption;
    platform::Ref<SkinItem> target;
};

}  // namespace Vornik
