/*
 * Runs the chest room from the opening show to the next level. Activate builds the 3D set once,
 * picks the skin on offer and has ChestGroup play its opening. Each tap on a chest then draws its
 * contents, opens it and uses a key; when the keys run out, the player gets the OK button if every
 * chest is open, or else a choice between a video for more keys and leaving. Coins gathered on the
 * way stay pending until Leave saves them.
 */
#include "game/reward/ChestRoomWindow.h"

#include "framework/lifecycle/GameManager.h"
#include "framework/manager/MoneyManager.h"
#include "game/reward/ChestKeyManager.h"
#include "game/reward/VornikAdManager.h"
#include "game/skin/PinSkinDataManager.h"
#include "game/skin/SkinDataManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/ui/RawImage.h"
#include "sdk/ads/AdManager.h"
#include "ui/text/CurrentCoinText.h"

PLATFORM_COMPONENT(ChestRoomWindow)

namespace {
// Must differ from the slots of the other PreviewStudio users, such as BoxRoom with 10 and BoxUI
// with 12.
constexpr int kStudioSlot = 11;
constexpr float kOpenDuration = 0.25f;
}  // namespace

void ChestRoomWindow::Fields(platform::FieldVisitor& v) {
    v("chestGroup", chestGroup);
    v("keyList", keyList);
    v("openPhaseCanvasGroup", openPhaseCanvasGroup);
    v("movieButton", movieButton);
    v("okButton", okButton);
    v("noThanksButton", noThanksButton);
    v("prizeItem", prizeItem);
    v("currentCoinText", currentCoinText);
    v("roomView", roomView);
    v("prizeCoinAmount", prizeCoinAmount);
}

void ChestRoomWindow::OnCreate() {
    // The Ref lets a tap that arrives after the window is destroyed do nothing.
    platform::Ref<ChestRoomWindow> self(this);
    if (movieButton) movieButton->onClick.Add([self] { if (self) self->OnTapReviveChestKeyButton(); });
    if (okButton) okButton->onClick.Add([self] { if (self) self->OnTapOkButton(); });
    if (noThanksButton) noThanksButton->onClick.Add([self] { if (self) self->OnTapNoThanksButton(); });
}

void ChestRoomWindow::OnDestroy() {
    // The set is made without this window as its parent, so it has to be destroyed here.
    if (studio.root) platform::Destroy(studio.root.get());
}

void ChestRoomWindow::Activate() {
    // Built once. Its 19.2 units over 1920 pixels make 0.01 units a pixel, the default
    // worldPerCanvas of ChestGroup, which spaces the models like their tap areas; change the two
    // together.
    if (!studio.root) {
        auto* raw = roomView ? roomView->gameObject()->GetComponent<platform::ui::RawImage>() : nullptr;
        // The set: 19.2 units high over the whole 1080 x 1920 screen, chests below, the prize above.
        studio = PreviewStudio::Make("ChestRoomSet", kStudioSlot, {1080, 1920}, 19.2f, raw);
        chestSet = platform::CreateObject("Chests");
        chestSet->transform().SetParent(&studio.root->transform(), false);
        chestSet->transform().SetLocalPosition({0.0f, -2.0f, 0.0f});
        prizeSet = platform::CreateObject("Prize");
        prizeSet->transform().SetParent(&studio.root->transform(), false);
        prizeSet->transform().SetLocalPosition({0.0f, 4.6f, 0.0f});
        platform::Ref<ChestRoomWindow> self(this);
        if (chestGroup)
            chestGroup->Prepare([self](ChestItem* item) { if (self) self->OnTapChestItem(item); },
                                &chestSet->transform());
    }
    studio.SetActive(true);
    if (keyList) keyList->Prepare();
    for (auto* button : {movieButton.get(), okButton.get(), noThanksButton.get()})
        if (button) button->Deactivate();
    if (openPhaseCanvasGroup) openPhaseCanvasGroup->alpha = 1.0f;
    type = GroupType::Skin;
    // Also sets type, so it must come before the prize display and the shuffle, which both use it.
    currentPrizeInfo = GetPrizeInfo(type);
    if (prizeItem) prizeItem->Activate(currentPrizeInfo, type, prizeSet ? &prizeSet->transform() : nullptr);
    if (chestGroup) {
        // With no skin left to win there is nothing to show in a chest, so the chests go straight
        // to bobbing.
        if (currentPrizeInfo && !currentPrizeInfo->skins.empty())
            chestGroup->StartRoutine(chestGroup->ShuffleAllChest(currentPrizeInfo->skins.front(), type));
        else
            chestGroup->StartWaiting();
    }
    if (currentCoinText) currentCoinText->Activate();
}

void ChestRoomWindow::Deactivate() {
    studio.SetActive(false);
}

// Offers a pin that is not unlocked yet. When there is none it returns null, and a prize draw pays
// prizeCoinAmount instead.
const SkinInfo* ChestRoomWindow::GetPrizeInfo(GroupType& prizeType) {
    auto* pin = PinSkinDataManager::Instance();
    const SkinInfo* info = pin ? pin->GetNotUnlockSkin(0) : nullptr;
    prizeType = info ? GroupType::Pin : GroupType::Skin;
    return info;
}

// Each value is equally likely. The list must not be empty, or the range would run from 0 to -1.
int ChestRoomWindow::Pick(std::initializer_list<int> values) {
    int i = std::uniform_int_distribution<int>(0, static_cast<int>(values.size()) - 1)(random);
    return *(values.begin() + i);
}

// Draws a chest's contents, given how many chests were opened before it: a coin amount or
// PrizeContent. The odds improve as more are opened, and the prize comes up at most once.
int ChestRoomWindow::GetContents(int count) {
    // The first call gives the prize and marks it as given; later ones fall back to the highest
    // coin amounts.
    auto prize = [this]() {
        if (!getPrize) {
            getPrize = true;
            return PrizeContent;
        }
        return Pick({80, 85, 90});
    };
    // The ninth chest must hold the prize if none of the first eight did, so opening the whole
    // grid always wins it.
    if (count >= 8 && !getPrize) return prize();
    float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
    if (count <= 2) {
        // The limits are cumulative: here 50, 30, 10 and 8 percent for rising coin amounts, and 2
        // percent for the prize.
        if (r < 0.5f) return Pick({10, 15, 20});
        if (r < 0.8f) return Pick({30, 40});
        if (r < 0.9f) return Pick({60, 65, 70});
        if (r < 0.98f) return Pick({80, 85, 90});
        return prize();
    }
    if (count <= 5) {
        // Fourth to sixth chest: the prize has 5 percent. A draw of 0.85 gives 80 to 90 coins
        // here, but 60 to 70 in the first three chests.
        if (r < 0.35f) return Pick({10, 15, 20});
        if (r < 0.63f) return Pick({30, 40});
        if (r < 0.8f) return Pick({60, 65, 70});
        if (r < 0.95f) return Pick({80, 85, 90});
        return prize();
    }
    if (count <= 7) {
        // Seventh and eighth chest: the prize has 20 percent, so the same 0.85 now wins it.
        if (r < 0.25f) return Pick({10, 15, 20});
        if (r < 0.47f) return Pick({30, 40, 60});
        if (r < 0.8f) return Pick({80, 85, 90});
        return prize();
    }
    // Reached only when the prize is already out, so this last chest holds coins.
    if (r < 0.2f) return Pick({10, 15, 20});
    if (r < 0.5f) return Pick({30, 40});
    return Pick({80, 85, 90});
}

void ChestRoomWindow::OnTapChestItem(ChestItem* chest) {
    // Without a key the tap has no effect here; the chest stays closed and nothing is drawn.
    if (!chest || chest->Opened() || !keyList || keyList->KeyCount() <= 0) return;
    int index = 0;
    if (chestGroup)
        for (size_t i = 0; i < chestGroup->itemList.size(); ++i)
            if (chestGroup->itemList[i].get() == chest) index = static_cast<int>(i);
    // useKeyCount is still the number of chests opened before this one; it goes up only after the
    // draw.
    int content = GetContents(useKeyCount);
    int coins = 0;
    bool prize = content == PrizeContent;
    if (!prize) {
        coins = content;
        chest->OpenChest(coins, kOpenDuration);
    } else if (currentPrizeInfo && !currentPrizeInfo->skins.empty()) {
        chest->OpenChest(type, currentPrizeInfo->skins.front(), kOpenDuration);
        // The won skin is both unlocked and put on at once.
        SkinData worn(type, currentPrizeInfo->id, 0);
        if (type == GroupType::Pin || type == GroupType::Pin2) {
            if (auto* pin = PinSkinDataManager::Instance()) {
                pin->Unlock(type, currentPrizeInfo->name);
                pin->UpdateCurrentSkin(worn);
            }
        } else if (auto* ball = SkinDataManager::Instance()) {
            ball->Unlock(type, currentPrizeInfo->name);
            ball->UpdateCurrentSkin(worn);
        }
    } else {
        // The prize was drawn but there is no skin to give. The trace then shows prize as true
        // together with a coin amount, where a skin win has 0 coins.
        coins = prizeCoinAmount;
        chest->OpenChest(coins, kOpenDuration);
    }
    platform::Trace::Write("chest_open", {{"index", index}, {"prize", prize}, {"coins", coins}});
    keyList->Use();
    ++useKeyCount;
    if (keyList->KeyCount() > 0) return;
    if (openPhaseCanvasGroup) openPhaseCanvasGroup->alpha = 0.0f;
    // The chest just opened already counts, since OpenChest marks it before its lid moves. With
    // every chest open, more keys would be of no use, so only OK is offered.
    if (chestGroup && chestGroup->IsOpenedAll()) {
        if (okButton) okButton->Activate();
    } else {
        if (movieButton) movieButton->Activate();
        if (noThanksButton) noThanksButton->Activate();
    }
}

// Keys are added only in the reward callback, which also brings back the key display and hides
// both buttons until the keys run out again. An ad error changes nothing, so the choice stays on
// screen.
void ChestRoomWindow::OnTapReviveChestKeyButton() {
    platform::Ref<ChestRoomWindow> self(this);
    Mabble::AdManager::Instance().ShowRewardBasedVideoWithKey(
        VornikAdManager::GetChestKeyKey(),
        [self](Mabble::AdReward) {
            if (!self) return;
            if (self->openPhaseCanvasGroup) self->openPhaseCanvasGroup->alpha = 1.0f;
            if (self->keyList) self->keyList->Increase(3);
            if (self->movieButton) self->movieButton->Deactivate();
            if (self->noThanksButton) self->noThanksButton->Deactivate();
        },
        [](Mabble::AdManager::Error) {});
}

void ChestRoomWindow::OnTapOkButton() {
    Leave();
}

void ChestRoomWindow::OnTapNoThanksButton() {
    Leave();
}

void ChestRoomWindow::Leave() {
    // A second tap must not save again or skip a level.
    if (leaving) return;
    leaving = true;
    // The exit buttons appear only once the keys are used up, so the stored count, which the taps
    // here do not write, is set to 0.
    if (auto* keys = ChestKeyManager::Instance()) keys->SaveCurrentKeyCount(0);
    // Commits the coins that ChestItem booked through EarnOnView, before the move to the next
    // level.
    if (auto* money = Vornik::MoneyManager::Instance()) money->SaveEarnMoney();
    if (auto* game = Vornik::GameManager::Instance()) game->TransNextLevel();
}
