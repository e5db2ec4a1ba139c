#pragma once
// The framework's skin shop: its pages by type, the purchase dialog and the announcement of an item
// an achievement unlocked. A purchase the wallet cannot pay shows "Not enough star." and changes nothing.
#include <map>

#include "framework/core/SingletonComponent.h"
#include "framework/shop/Shop.h"
#include "platform/core/Ref.h"
#include "ui/text/Dialog.h"

namespace Vornik {

class PurchaseDialog;

class ShopManager : public SingletonComponent<ShopManager> {
  public:
    PLATFORM_COMPONENT_NAME(ShopManager)
    static constexpr const char* NotEnoughMessage = "Not enough star.";

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;

    void OnTapTab(int shopNum);
    bool SwitchShop(ShopType type);
    bool HasShop(ShopType type) const;
    void ShowDialog(SkinItem* item);
    void OnTapPurchase();
    void OnTapCancel();
    void OnSelectItem(SkinItem* item);
    void ShowNewUnlockedItem();

    int GetTotalUnlockedAmount() const;
    int GetTotalItemAmount() const;
    bool HasPurchasableItem() const;
    glm::vec4 GetColor(ShopType type, int order) const;

    Shop* CurrentViewingShop() const;
    bool CanPurchase() const { return canPurchase; }

    platform::Ref<Dialog> warningDialog;
    platform::Ref<PurchaseDialog> purchaseDialog;
    platform::Ref<SkinItem> currentSelectItem;
    platform::Ref<SkinItem> NewUnlockedAchievementItem;
    std::map<ShopType, platform::Ref<Shop>> shopDict;

  private:
    ShopType currentViewingShop = ShopType::Skin;
    bool canPurchase = false;
};

}  // namespace Vornik
