/*
 * Holds an item's state apart from the widgets that show it: SkinItem keeps the table entry, key
 * and unlock, and SkinItemInfo groups the price and progress parts that disappear once it is
 * unlocked. Shop creates and initializes the items, then reads them through the getters.
 */
#pragma once
// One item of a shop page: its thumbnail, price or achievement progress, and its unlock, kept
// encrypted under shop type number + "_" + uniqueKey ("DefaultCar" counts as unlocked).
#include <string>
#include <vector>

#include "framework/shop/ShopTable.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "ui/parts/GaugeParts.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

namespace Vornik {

class SkinItemInfo : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(SkinItemInfo)
    void Fields(platform::FieldVisitor& v) override {
        v("icon", icon);
        v("priceText", priceText);
        v("gauge", gauge);
    }
    platform::Ref<ImageParts> icon;
    platform::Ref<TextParts> priceText;
    // Used for achievement items, filled by the share still to be done.
    platform::Ref<GaugeParts> gauge;
};

class SkinItem : public ImageParts, public platform::ui::PointerClickHandler {
  public:
    PLATFORM_COMPONENT_NAME(SkinItem)

    void Fields(platform::FieldVisitor& v) override;
    void Initialize(const SkinShop::SkinInfo& info, ShopType shopType);
    void SetAchievement(const Mabble::Achievement& achievement);
    void Unlock();
    void SetChosen(bool chosen);
    void OnPointerClick(const platform::ui::PointerEventData& e) override;
    void OnClicked();

    const std::string& MyKey() const { return myKey; }
    ShopType MyShopType() const { return shopType; }
    bool IsUnlocked() const { return isUnlocked; }
    const SkinShop::SkinInfo& MySkinInfo() const { return mySkinInfo; }

    glm::vec4 selectedColor{1.0f, 0.85f, 0.2f, 1.0f};
    platform::Ref<ImageParts> thumbnail;
    platform::Ref<ImageParts> choiseIcon;
    platform::Ref<SkinItemInfo> itemInfo;
    // Compared with the bare uniqueKey, not with myKey, and used only as the default when loading
    // the unlock.
    std::vector<std::string> DefaultUnlockSkinKeys{"DefaultCar"};

  private:
    void HidePriceAndProgress();
    // A copy of the table entry, made by Initialize.
    SkinShop::SkinInfo mySkinInfo;
    std::string myKey;
    ShopType shopType = ShopType::Skin;
    // Mirrors the stored value; Unlock changes both together.
    bool isUnlocked = false;
};

}  // namespace Vornik
