/*
 * Connects the garage's buttons to the wallet, the rewarded video and the skin pages. Prepare
 * wires the taps once; Show and every finished page snap then run UpdateUnlockCondition, which
 * decides what the current page offers. A tap on random unlock spends coins and hands the draw to
 * the page control, and a running draw blocks both a second purchase and closing. The totals at
 * the end are passed through from the page list.
 */
#include "game/skin/GaragePanel.h"

#include "framework/manager/MoneyManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/reward/BoxUI.h"
#include "game/reward/ChestKeyUI.h"
#include "game/reward/GetCoinEffect.h"
#include "game/reward/VornikAdManager.h"
#include "game/skin/SkinGroupControl.h"
#include "game/skin/UnlockRandomButton.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "sdk/ads/AdManager.h"
#include "ui/text/CurrentCoinText.h"

PLATFORM_COMPONENT(GaragePanel)

void GaragePanel::Fields(platform::FieldVisitor& v) {
    v("currentCoinText", currentCoinText);
    v("skinGroupControl", skinGroupControl);
    v("unlockRandomButton", unlockRandomButton);
    v("coinEffect", coinEffect);
    v("movieButton", movieButton);
    v("closeButton", closeButton);
    v("chestKeyUI", chestKeyUI);
    v("boxUI", boxUI);
}

void GaragePanel::OnStart() {
    Prepare();
}

void GaragePanel::Prepare() {
    // OnStart, Show and the garage itself all come through here. Without the flag each pass would
    // add the handlers again, and one tap would run them several times.
    if (wired) return;
    wired = true;
    // The handlers hold this reference instead of a bare pointer and test it at each call, because
    // the buttons and the page list may call back later.
    platform::Ref<GaragePanel> self(this);
    if (unlockRandomButton) unlockRandomButton->onClick.Add([self] { if (self) self->OnTapRandomUnlock(); });
    if (movieButton) movieButton->onClick.Add([self] { if (self) self->OnTapMovie(); });
    if (closeButton) closeButton->onClick.Add([self] { if (self) self->OnTapClose(); });
    if (skinGroupControl) {
        skinGroupControl->Prepare();
        // The controls follow the page the player snaps to.
        if (auto* list = skinGroupControl->skinGroupList.get())
            list->onFinishSnapAction.Add([self] { if (self) self->UpdateUnlockCondition(); });
    }
    if (chestKeyUI) chestKeyUI->Prepare();
}

// The page check comes last: it switches the random-unlock button off again when the current page
// is not a coin page.
void GaragePanel::Show() {
    Prepare();
    if (currentCoinText) currentCoinText->Activate();
    if (unlockRandomButton) unlockRandomButton->Activate();
    if (skinGroupControl) skinGroupControl->Show();
    UpdateUnlockCondition();
}

void GaragePanel::Hide() {
    if (currentCoinText) currentCoinText->Deactivate();
    if (unlockRandomButton) unlockRandomButton->Deactivate();
    if (skinGroupControl && skinGroupControl->skinGroupList) skinGroupControl->skinGroupList->SetPreviewsActive(false);
    if (boxUI) boxUI->Hide();  // its set stops drawing with the garage
}

// Both buttons change together, and a missing one is skipped. The price check has to follow
// Enable, which knows nothing of the wallet.
void GaragePanel::ShowButtons(bool shown) {
    for (Vornik::ButtonParts* button : {static_cast<Vornik::ButtonParts*>(unlockRandomButton.get()), movieButton.get()}) {
        if (!button) continue;
        if (shown) {
            button->Activate();
            button->Enable();
        } else {
            button->Ignore();
            button->Deactivate();
        }
    }
    // The random-unlock button takes touches only while the wallet pays its price.
    if (shown && unlockRandomButton) unlockRandomButton->UpdateState();
}

// Without a page control the panel acts as on a coin page. On a Box page, for example, the lucky
// box is shown while the chest keys and both buttons go away.
void GaragePanel::UpdateUnlockCondition() {
    SkinGroupType type = skinGroupControl ? skinGroupControl->GetCurrentSkinGroupType() : SkinGroupType::Coin;
    // Parts are activated before they are shown and hidden before they are deactivated, so Show
    // and Hide both run on an active part.
    auto show = [](Vornik::UiParts* parts, bool shown) {
        if (!parts) return;
        if (shown) {
            parts->Activate();
            parts->Show();
        } else {
            parts->Hide();
            parts->Deactivate();
        }
    };
    show(chestKeyUI.get(), type == SkinGroupType::ChestKey);
    show(boxUI.get(), type == SkinGroupType::Box);
    ShowButtons(type == SkinGroupType::Coin);
}

// Every refusal comes before the payment, so a tap that can't start a draw costs nothing.
// SpendMoney is the last gate, and the draw starts only once it has succeeded.
void GaragePanel::OnTapRandomUnlock() {
    if (!unlockRandomButton || !skinGroupControl) return;
    auto* money = Vornik::MoneyManager::Instance();
    if (!money || !unlockRandomButton->CanUse() || !skinGroupControl->CanRandomUnlock()) return;
    if (skinGroupControl->skinGroupList && skinGroupControl->skinGroupList->IsRandomUnlocking()) return;
    if (!money->SpendMoney(unlockRandomButton->CurrentPrice())) return;
    skinGroupControl->StartRandomUnlock();
    unlockRandomButton->Stop();
}

// Coins are paid only in the reward callback; the error callback leaves everything unchanged. The
// 20 given to the effect is separate from the 200 coins earned.
void GaragePanel::OnTapMovie() {
    platform::Ref<GaragePanel> self(this);
    Mabble::AdManager::Instance().ShowRewardBasedVideoWithKey(
        VornikAdManager::GetAddCoinKey(),
        [self](Mabble::AdReward) {
            if (!self) return;
            if (self->coinEffect) self->coinEffect->PlayEffect(20);
            if (auto* money = Vornik::MoneyManager::Instance()) money->Earn(kCoinsPerMovie);
            // Runs after the coins are added, so the button judges the new balance: with 350 coins
            // and a price of 500, the video's 200 bring 550 and the price can be met.
            if (self->unlockRandomButton) self->unlockRandomButton->UpdateState();
        },
        [](Mabble::AdManager::Error) {});
}

// Closing waits for a running draw, which has already been paid for. Otherwise the panel only asks
// the switcher for the game panel and doesn't hide itself.
void GaragePanel::OnTapClose() {
    if (skinGroupControl && skinGroupControl->skinGroupList && skinGroupControl->skinGroupList->IsRandomUnlocking())
        return;
    if (auto* panels = Vornik::PanelSwitcher::Instance()) panels->SwitchEvent(Vornik::PanelType::Game);
}

// Like the counts below, gives 0 when the page control or its list is missing, so 0 doesn't prove
// that the garage is empty.
int GaragePanel::GetTotalUnlockedAmount() const {
    return skinGroupControl && skinGroupControl->skinGroupList ? skinGroupControl->skinGroupList->GetTotalUnlockedAmount() : 0;
}
int GaragePanel::GetTotalItemAmount() const {
    return skinGroupControl && skinGroupControl->skinGroupList ? skinGroupControl->skinGroupList->GetTotalItemAmount() : 0;
}
int GaragePanel::GetTotalUnlockedBallAmount() const {
    return skinGroupControl && skinGroupControl->skinGroupList ? skinGroupControl->skinGroupList->GetTotalUnlockedBallAmount()
                                                                 : 0;
}
int GaragePanel::GetTotalBallItemAmount() const {
    return skinGroupControl && skinGroupControl->skinGroupList ? skinGroupControl->skinGroupList->GetTotalBallItemAmount() : 0;
}
int GaragePanel::GetTotalUnlockedItemAmount(GroupType group) const {
    return skinGroupControl && skinGroupControl->skinGroupList
               ? skinGroupControl->skinGroupList->GetTotalUnlockedItemAmount(group)
               : 0;
}
int GaragePanel::GetGroupItemAmount(GroupType group) const {
    return skinGroupControl && skinGroupControl->skinGroupList ? skinGroupControl->skinGroupList->GetGroupItemAmount(group)
                                                                 : 0;
}
