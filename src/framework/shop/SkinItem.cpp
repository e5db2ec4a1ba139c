/*
 * Sets up one shop item, restores its saved unlock and reacts to taps. Initialize must run first,
 * as it sets the key that Unlock saves under. A tap sends an unlocked item to ShopManager for
 * selection and a locked one to the purchase dialog.
 */
#include "framework/shop/SkinItem.h"

#include <algorithm>

#include "framework/shop/ShopManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "sdk/storage/SecurePrefs.h"

namespace Vornik {

PLATFORM_COMPONENT(SkinItemInfo)
PLATFORM_COMPONENT(SkinItem)

void SkinItem::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("selectedColor", selectedColor);
    v("thumbnail", thumbnail);
    v("choiseIcon", choiseIcon);
    v("itemInfo", itemInfo);
}

void SkinItem::Initialize(const SkinShop::SkinInfo& info, ShopType type) {
    mySkinInfo = info;
    shopType = type;
    // Skin with "Red" gives "0_Red", so the same uniqueKey on two pages is stored apart.
    myKey = std::to_string(static_cast<int>(type)) + "_" + info.uniqueKey;
    // A hidden item keeps its info and key, but its saved unlock isn't loaded.
    if (info.isHide) {
        gameObject()->SetActive(false);
        return;
    }
    if (itemInfo && itemInfo->priceText) itemInfo->priceText->UpdateText(std::to_string(info.price));
    if (thumbnail && info.thumbnail) thumbnail->ChangeImage(info.thumbnail);
    if (thumbnail) thumbnail->ChangeColor(info.myColor);
    SetChosen(false);
    bool isDefault = std::find(DefaultUnlockSkinKeys.begin(), DefaultUnlockSkinKeys.end(), info.uniqueKey) !=
                     DefaultUnlockSkinKeys.end();
    // Must come before SetAchievement, which treats a completed achievement on a still locked item
    // as new and announces it.
    isUnlocked = Mabble::SecurePrefs::LoadEncryptedBool(myKey, isDefault);
    if (info.achievement) SetAchievement(*info.achievement);
    if (isUnlocked) HidePriceAndProgress();
}

// The manager holds one item to announce, so if several complete together the last one set up is
// kept.
void SkinItem::SetAchievement(const Mabble::Achievement& achievement) {
    if (achievement.IsUnlocked()) {
        if (!isUnlocked) {
            // Completed while the shop was closed: announced on the notification panel.
            if (auto* manager = ShopManager::Instance()) manager->NewUnlockedAchievementItem = this;
            Unlock();
        }
        return;
    }
    // The gauge shows what is left: a ratio of 0.25 fills 0.75 of it.
    if (itemInfo && itemInfo->gauge) itemInfo->gauge->UpdateFillAmount(1.0f - achievement.Ratio());
}

void SkinItem::Unlock() {
    // Keeps the save and the analytics event to one per unlock.
    if (isUnlocked) return;
    isUnlocked = true;
    Mabble::SecurePrefs::SaveEncryptedBool(myKey, true);
    std::string type = ShopTypeName(shopType);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    platform::Trace::Write("analytics",
                           {{"name", "purchased_item"}, {"params", {{"shop_type", type}, {"item_name", myKey}}}});
    HidePriceAndProgress();
}

void SkinItem::HidePriceAndProgress() {
    if (!itemInfo) return;
    if (itemInfo->icon) itemInfo->icon->Hide();
    if (itemInfo->priceText) itemInfo->priceText->Hide();
    if (itemInfo->gauge) itemInfo->gauge->Hide();
}

void SkinItem::SetChosen(bool chosen) {
    if (!choiseIcon) return;
    if (chosen)
        choiseIcon->Show();
    else
        choiseIcon->Hide();
}

void SkinItem::OnPointerClick(const platform::ui::PointerEventData&) {
    ChangeScale(glm::vec3(1.1f), 0.1f);
    OnClicked();
}

void SkinItem::OnClicked() {
    auto* manager = ShopManager::Instance();
    if (!manager) return;
    if (isUnlocked)
        manager->OnSelectItem(this);
    else
        manager->ShowDialog(this);
}

}  // namespace Vornik
