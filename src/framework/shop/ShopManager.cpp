/*
 * Routes taps between the shop pages, the dialogs and the wallet. OnCreate gathers the pages into
 * shopDict by type, and currentViewingShop names the one on view, which SwitchShop changes. Buying
 * runs in two steps: ShowDialog remembers the item and whether it can be bought, then
 * OnTapPurchase acts on both. The totals and HasPurchasableItem go over every page, viewed or not.
 */
#include "framework/shop/ShopManager.h"

#include <algorithm>

#include "framework/core/GameStructure.h"
#include "framework/manager/MoneyManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "framework/shop/PurchaseDialog.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(ShopManager)

void ShopManager::Fields(platform::FieldVisitor& v) {
    v("warningDialog", warningDialog);
    v("purchaseDialog", purchaseDialog);
}

void ShopManager::OnCreate() {
    if (!CheckInstance()) return;
    // One page is kept per type, so a later page of the same type replaces an earlier one.
    for (Shop* shop : gameObject()->GetComponentsInChildren<Shop>(true)) shopDict[shop->shopType] = shop;
    currentViewingShop = ShopType::Skin;
    if (!purchaseDialog) purchaseDialog = gameObject()->GetComponentInChildren<PurchaseDialog>(true);
}

// Leaves just the starting page shown; SwitchShop then hides one page for each it shows.
void ShopManager::OnStart() {
    for (auto& [type, shop] : shopDict)
        if (shop && type != currentViewingShop) shop->Hide();
}

Shop* ShopManager::CurrentViewingShop() const {
    auto it = shopDict.find(currentViewingShop);
    return it != shopDict.end() ? it->second.get() : nullptr;
}

bool ShopManager::HasShop(ShopType type) const {
    auto it = shopDict.find(type);
    if (it != shopDict.end() && it->second) return true;
    platform::Log::Error("error. shop switcher hasn't " + ShopTypeName(type) + " shop.");
    return false;
}

void ShopManager::OnTapTab(int shopNum) {
    SwitchShop(static_cast<ShopType>(std::clamp(shopNum, 0, 2)));
}

// Returns true only when the page really changed; the page already on view and a type without a
// page both give false.
bool ShopManager::SwitchShop(ShopType type) {
    if (type == currentViewingShop || !HasShop(type)) return false;
    // CurrentViewingShop goes by currentViewingShop, so the old page has to be hidden before the
    // new type is stored.
    if (Shop* viewed = CurrentViewingShop()) viewed->Hide();
    shopDict[type]->Show();
    currentViewingShop = type;
    return true;
}

void ShopManager::ShowDialog(SkinItem* item) {
    if (!item) return;
    currentSelectItem = item;
    // Without a MoneyManager nothing can be bought, but the dialog still opens.
    auto* money = MoneyManager::Instance();
    // An achievement item is earned, never bought (its dialog shows the progress instead of a price).
    canPurchase = money && money->IsEnoughMoney(item->MySkinInfo().price) && !item->IsUnlocked() &&
                  item->MySkinInfo().MyItemType() == SkinItemType::Coin;
    if (purchaseDialog) purchaseDialog->Show(item);
}

void ShopManager::OnTapPurchase() {
    SkinItem* item = currentSelectItem.get();
    Shop* shop = CurrentViewingShop();
    // The spending call comes last, so no money is taken unless the checks before it passed.
    // Purchased then runs only if the payment succeeded.
    bool bought = canPurchase && item && shop && shop->Purchase(item);
    if (bought)
        shop->Purchased(item->MySkinInfo().order);
    else if (warningDialog)
        warningDialog->Show(NotEnoughMessage);
    if (purchaseDialog) purchaseDialog->Hide();
}

void ShopManager::OnTapCancel() {
    if (purchaseDialog) purchaseDialog->Hide();
}

// The item's own type picks the page, not the page on view; HasShop first makes sure that shopDict
// holds it, as the lookup by [] would otherwise add an empty entry.
void ShopManager::OnSelectItem(SkinItem* item) {
    if (!item || !HasShop(item->MyShopType())) return;
    shopDict[item->MyShopType()]->OnSelect(item->MySkinInfo().order);
}

void ShopManager::ShowNewUnlockedItem() {
    if (!NewUnlockedAchievementItem) return;
    if (auto* panels = PanelSwitcher::Instance()) panels->ShowEvent(PanelType::NewSkinNotify);
}

int ShopManager::GetTotalUnlockedAmount() const {
    int n = 0;
    for (const auto& [type, shop] : shopDict) n += shop ? shop->GetUnlockedAmount() : 0;
    return n;
}

// Counts hidden items too, whereas GetTotalUnlockedAmount leaves them out.
int ShopManager::GetTotalItemAmount() const {
    int n = 0;
    for (const auto& [type, shop] : shopDict) n += shop ? static_cast<int>(shop->itemList.size()) : 0;
    return n;
}

bool ShopManager::HasPurchasableItem() const {
    return std::any_of(shopDict.begin(), shopDict.end(), [](const auto& e) { return e.second && e.second->HasPurchasableItem(); });
}

glm::vec4 ShopManager::GetColor(ShopType type, int order) const {
    auto it = shopDict.find(type);
    return it != shopDict.end() && it->second ? it->second->GetColor(order) : glm::vec4(1.0f);
}

}  // namespace Vornik
