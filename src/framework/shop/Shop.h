#pragma once
// One page of the framework's skin shop: its items laid out from the shop table in ascending order,
// the "unlocked/visible" counter, the selected item and purchases.
#include <vector>

#include "framework/shop/SkinItem.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

namespace Vornik {

class ShopTab;

class Shop : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Shop)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;

    void OnSelect(int order);
    bool Purchase(SkinItem* item);
    void Purchased(int order);
    bool HasPurchasableItem() const;
    void Show();
    void Hide();
    void RefreshCounter();
    int GetUnlockedAmount() const;
    int GetVisibleAmount() const;
    glm::vec4 GetColor(int order) const;
    platform::Asset<platform::Template> GetSkinObj(int order) const;
    platform::Asset<platform::Sprite> GetTexture(int order) const;
    SkinItem* GetItem(int order) const;

    ShopType shopType = ShopType::Skin;
    platform::Ref<TextParts> collectedAmountText;
    platform::Asset<ShopTable> shopTable;
    platform::Ref<ShopTab> shopTab;
    std::vector<platform::Ref<SkinItem>> itemList;
    platform::Asset<platform::Template> itemSapwner;  // the item template, one copy per entry
    platform::Ref<SkinItem> CurrentSelectItem;
    platform::Ref<ImageParts> background;

  private:
    const SkinShop::SkinInfo* Entry(int order) const;
    bool laidOut = false;
};

}  // namespace Vornik
