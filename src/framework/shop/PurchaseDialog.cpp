/*
 * Fills and shows two item dialogs: one offers a shop item for coins or shows progress towards its
 * achievement, the other announces a newly unlocked item. For the announcement, the panel's
 * Activate calls the dialog's Show, which takes the item from ShopManager and keeps it in target
 * for the use button. Both buttons close the enclosing panel. UI parts are optional references,
 * checked before use.
 */
#include "framework/shop/PurchaseDialog.h"

#include "framework/shop/NewSkinNotifyPanel.h"
#include "framework/shop/ShopManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Routine.h"

namespace Vornik {

PLATFORM_COMPONENT(PurchaseDialog)
PLATFORM_COMPONENT(NewSkinNotifyDialog)
PLATFORM_COMPONENT(NewSkinNotifyPanel)

void PurchaseDialog::Fields(platform::FieldVisitor& v) {
    Dialog::Fields(v);
    v("thumbnail", thumbnail);
    v("priceText", priceText);
    v("gauge", gauge);
    v("coinType", coinType);
    v("achievementType", achievementType);
}

void PurchaseDialog::Show(SkinItem* item) {
    if (!item) return;
    const auto& info = item->MySkinInfo();
    // The image changes only if the item has one, while the colour is applied either way.
    if (thumbnail && info.thumbnail) thumbnail->ChangeImage(info.thumbnail);
    if (thumbnail) thumbnail->ChangeColor(info.myColor);
    bool achievement = info.MyItemType() == SkinItemType::Achievement;
    // Both groups are set on each call, so a dialog reused for the other kind of item shows no
    // leftovers.
    if (coinType) coinType->gameObject()->SetActive(!achievement);
    if (achievementType) achievementType->gameObject()->SetActive(achievement);
    if (!achievement) {
        if (priceText) priceText->UpdateText(std::to_string(info.price));
        // The gauge may still be visible from an achievement item shown earlier.
        if (gauge) gauge->Hide();
        Dialog::Show(BuyMessage);
        return;
    }
    if (gauge) {
        gauge->Show();
        // An item of type Achievement must carry a non-null achievement, since its ratio, text and
        // description are read from here on.
        gauge->UpdateFillAmount(info.achievement->Ratio());
        gauge->UpdateProgressText(info.achievement->RatioText());
    }
    Dialog::Show(AlignMessage(info.achievement->description));
}

void NewSkinNotifyDialog::Fields(platform::FieldVisitor& v) {
    Dialog::Fields(v);
    v("thumbnail", thumbnail);
    v("window", window);
    v("disctiption", disctiption);
}

void NewSkinNotifyDialog::Show() {
    auto* manager = ShopManager::Instance();
    // Assigned even when there is nothing to announce, which clears the item of an earlier showing
    // so the use button can't select it.
    target = manager ? manager->NewUnlockedAchievementItem : platform::Ref<SkinItem>();
    if (!target) return;
    const auto& info = target->MySkinInfo();
    if (disctiption && info.achievement) disctiption->UpdateText(info.achievement->description);
    if (thumbnail && info.thumbnail) thumbnail->ChangeImage(info.thumbnail);
    Dialog::Show();
    if (window) {
        // A short pause at full size, then the window swells a little.
        window->ChangeScale(glm::vec3(1.0f));
        platform::Ref<UiParts> pop = window;
        // The reference is passed as a parameter, not captured: parameters live in the coroutine
        // frame, whereas captures would vanish with the temporary lambda at the end of this
        // statement.
        StartRoutine([](platform::Ref<UiParts> w) -> platform::Routine {
            co_await platform::Wait(0.3f);
            if (w) w->ChangeScale(glm::vec3(1.0f), glm::vec3(1.1f), 0.2f);
        }(pop));
    }
}

void NewSkinNotifyDialog::OnTapUseButton() {
    // Selection is skipped without a manager or target, but the panel closes regardless.
    if (auto* manager = ShopManager::Instance(); manager && target) manager->OnSelectItem(target.get());
    if (auto* panel = gameObject()->GetComponentInParent<NewSkinNotifyPanel>()) panel->Hide();
}

void NewSkinNotifyDialog::OnTapCancelButton() {
    if (auto* panel = gameObject()->GetComponentInParent<NewSkinNotifyPanel>()) panel->Hide();
}

void NewSkinNotifyPanel::Fields(platform::FieldVisitor& v) {
    Panel::Fields(v);
    v("dialog", dialog);
}

void NewSkinNotifyPanel::Activate() {
    Panel::Activate();
    // A dialog set through the fields is kept; otherwise the one found among the children is
    // stored for later activations.
    if (!dialog) dialog = gameObject()->GetComponentInChildren<NewSkinNotifyDialog>(true);
    if (dialog) dialog->Show();
}

}  // namespace Vornik
