/*
 * Builds one shop page from its table and keeps its counter, selection and purchases in step.
 * OnCreate makes a SkinItem for each table entry and fills itemList, which GetItem, the counters
 * and HasPurchasableItem read. Entry and the getters built on it read the table itself, so they
 * also answer before the items exist. A purchase takes two calls in order: Purchase spends the
 * money, then Purchased unlocks the item, recounts and selects it.
 */
#include "framework/shop/Shop.h"

#include <algorithm>

#include "framework/manager/MoneyManager.h"
#include "framework/shop/ShopManager.h"
#include "framework/shop/ShopTab.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"

namespace Vornik {

PLATFORM_COMPONENT(Shop)

void Shop::Fields(platform::FieldVisitor& v) {
    v("shopType", shopType);
    v("collectedAmountText", collectedAmountText);
    v("shopTable", shopTable);
    v("shopTab", shopTab);
    v("itemSapwner", itemSapwner);
    v("background", background);
}

void Shop::OnCreate() {
    // Items are appended to itemList, so a second run would lay the page out twice.
    if (laidOut) return;
    laidOut = true;
    if (shopTab) shopTab->Init(ShopTypeName(shopType));
    if (!shopTable || !itemSapwner) return;
    std::vector<const SkinShop::SkinInfo*> entries;
    for (const auto& info : shopTable->skinList) entries.push_back(&info);
    // Sorting pointers leaves the shared table as it is; entries with equal order stay as the
    // table lists them.
    std::stable_sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->order < b->order; });
    for (const SkinShop::SkinInfo* info : entries) {
        platform::SceneObject* obj = platform::Instantiate(itemSapwner, &transform());
        auto* item = obj ? obj->GetComponent<SkinItem>() : nullptr;
        if (!item) continue;
        item->Initialize(*info, shopType);
        itemList.emplace_back(item);
    }
}

void Shop::OnEnable() {
    RefreshCounter();
}

// Leaves hidden items out, as GetVisibleAmount does, so both halves of the counter cover the same
// items: 3 unlocked of 8 visible reads "3/8".
int Shop::GetUnlockedAmount() const {
    return static_cast<int>(std::count_if(itemList.begin(), itemList.end(), [](const auto& item) {
        return item && !item->MySkinInfo().isHide && item->IsUnlocked();
    }));
}

int Shop::GetVisibleAmount() const {
    return static_cast<int>(
        std::count_if(itemList.begin(), itemList.end(), [](const auto& item) { return item && !item->MySkinInfo().isHide; }));
}

void Shop::RefreshCounter() {
    if (collectedAmountText)
        collectedAmountText->UpdateText(std::to_string(GetUnlockedAmount()) + "/" + std::to_string(GetVisibleAmount()));
}

// If two items share an order, the first in itemList is returned.
SkinItem* Shop::GetItem(int order) const {
    for (const auto& item : itemList)
        if (item && item->MySkinInfo().order == order) return item.get();
    return nullptr;
}

void Shop::OnSelect(int order) {
    SkinItem* item = GetItem(order);
    if (!item) return;
    if (!item->IsUnlocked()) {
        if (auto* manager = ShopManager::Instance()) manager->ShowDialog(item);
        return;
    }
    // The old mark goes first because both may be the same item: the other way round, selecting it
    // again would leave it unmarked.
    if (CurrentSelectItem) CurrentSelectItem->SetChosen(false);
    CurrentSelectItem = item;
    item->SetChosen(true);
}

bool Shop::Purchase(SkinItem* item) {
    auto* money = MoneyManager::Instance();
    return item && money && money->SpendMoney(item->MySkinInfo().price);
}

void Shop::Purchased(int order) {
    SkinItem* item = GetItem(order);
    if (!item) return;
    item->Unlock();
    platform::Trace::Write("skin", {{"kind", "shop"}, {"id", order}, {"color", 0}, {"action", "purchase"}});
    RefreshCounter();
    // Must follow Unlock, since for a locked item OnSelect opens the purchase dialog instead of
    // selecting.
    OnSelect(order);
}

bool Shop::HasPurchasableItem() const {
    auto* money = MoneyManager::Instance();
    if (!money) return false;
    for (const auto& item : itemList) {
        if (!item) continue;
        const auto& info = item->MySkinInfo();
        // Free items don't count, and neither do achievement items.
        if (!info.isHide && info.MyItemType() == SkinItemType::Coin && !item->IsUnlocked() && info.price > 0 &&
            money->IsEnoughMoney(info.price))
            return true;
    }
    return false;
}

void Shop::Show() {
    if (background) background->Activate();
    if (shopTab) shopTab->Colour(glm::vec4(1.0f));
}

void Shop::Hide() {
    if (background) background->Deactivate();
    // All four channels, alpha included, drop to 0.8; Show sets them back to 1.
    if (shopTab) shopTab->Colour(glm::vec4(1.0f) - glm::vec4(0.2f));
}

// The result points into the table's skinList, so it holds only while that list stays unchanged.
const SkinShop::SkinInfo* Shop::Entry(int order) const {
    if (!shopTable) return nullptr;
    for (const auto& info : shopTable->skinList)
        if (info.order == order) return &info;
    return nullptr;
}

glm::vec4 Shop::GetColor(int order) const {
    const auto* info = Entry(order);
    return info ? info->myColor : glm::vec4(1.0f);
}

platform::Asset<platform::Template> Shop::GetSkinObj(int order) const {
    const auto* info = Entry(order);
    return info ? info->mySkin : platform::Asset<platform::Template>();
}

platform::Asset<platform::Sprite> Shop::GetTexture(int order) const {
    const auto* info = Entry(order);
    return info ? info->thumbnail : platform::Asset<platform::Sprite>();
}

}  // namespace Vornik
