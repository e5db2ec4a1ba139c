/*
 * Runs the end of a level, from celebration to the way out. Activate hides the buttons and starts
 * Performance, which either offers the claim choice, hands over a chest key or simply pays out.
 * PayOut stores the results before a way out is offered, and the exit buttons then pass through
 * Leave, so that only one of them takes effect, and raise the level with LevelUp. Two flags,
 * claiming and leaving, guard against repeated taps and are reset by Activate.
 */
#include "game/reward/LevelClearPanel.h"

#include <algorithm>

#include "framework/core/FadeManager.h"
#include "framework/lifecycle/GameManager.h"
#include "framework/manager/LevelManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/reward/ChestKeyManager.h"
#include "game/reward/VornikAdManager.h"
#include "game/stage/ThisGameManager.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "sdk/ads/AdManager.h"
#include "ui/text/RatingDialog.h"

PLATFORM_COMPONENT(LevelClearPanel)

namespace {
const glm::vec4 kBlack(0.0f, 0.0f, 0.0f, 1.0f);
}

void LevelClearPanel::Fields(platform::FieldVisitor& v) {
    Panel::Fields(v);
    v("nextButton", nextButton);
    v("retryButton", retryButton);
    v("claimButton", claimButton);
    v("noThanksButton", noThanksButton);
    v("transSkinButton", transSkinButton);
    v("openBoxButton", openBoxButton);
    v("payOff", payOff);
    v("completeText", completeText);
    v("priseEffect", priseEffect);
    v("keyList", keyList);
}

// Handlers are added here and not in Activate, which may run many times and would add them again.
void LevelClearPanel::OnCreate() {
    Panel::OnCreate();
    if (nextButton) nextButton->onClick.Add([this] { OnTapNextButton(); });
    if (noThanksButton) noThanksButton->onClick.Add([this] { OnTapNoThanksButton(); });
    if (claimButton) claimButton->onClick.Add([this] { OnTapClaimButton(kClaimRate); });
    if (transSkinButton) transSkinButton->onClick.Add([this] { OnTapTransSkin(); });
    if (openBoxButton) openBoxButton->onClick.Add([this] { OnTapOpenBoxButton(); });
}

void LevelClearPanel::Activate() {
    Panel::Activate();
    leaving = false;
    claiming = false;
    if (retryButton) retryButton->Hide();
    DeactivatePart(nextButton.get());
    // A routine left from an earlier showing would pay out a second time.
    StopRoutine(performance);
    performance = StartRoutine(Performance());
    if (payOff) payOff->Hide();
    DeactivatePart(noThanksButton.get());
    DeactivatePart(claimButton.get());
    DeactivatePart(transSkinButton.get());
    DeactivatePart(keyList.get());
}

void LevelClearPanel::Deactivate() {
    // Keeps a payout or button still pending in the routine from arriving after the panel has
    // closed.
    StopRoutine(performance);
    Panel::Deactivate();
}

void LevelClearPanel::ShowTransSkinButton() {
    ActivatePart(transSkinButton.get());
}

void LevelClearPanel::OnTapNextButton() {
    // Comes first so that a second tap can neither raise the level again nor start another ad.
    if (!Leave()) return;
    LevelUp();
    ShowAds();
}

void LevelClearPanel::OnTapNoThanksButton() {
    // Shared with OnTapClaimButton: whichever button is tapped first decides the payout, and the
    // other does nothing.
    if (claiming) return;
    claiming = true;
    DeactivatePart(noThanksButton.get());
    DeactivatePart(claimButton.get());
    PayOut();
    ActivatePart(transSkinButton.get());
    ActivatePart(nextButton.get());
}

// Pays in both outcomes: the multiplied amount for a watched video, the plain amount on an error.
// The buttons stay visible until one of these callbacks runs, so claiming is set before the video
// is requested.
void LevelClearPanel::OnTapClaimButton(int rate) {
    if (claiming) return;
    claiming = true;
    platform::Ref<LevelClearPanel> self(this);
    auto afterPayout = [self] {
        if (!self) return;
        self->DeactivatePart(self->noThanksButton.get());
        self->DeactivatePart(self->claimButton.get());
        self->LateAction(1.0f, [self] {
            if (!self) return;
            self->ActivatePart(self->transSkinButton.get());
            self->ActivatePart(self->nextButton.get());
        });
    };
    Mabble::AdManager::Instance().ShowRewardBasedVideoWithKey(
        VornikAdManager::GetClaimCoinKey(),
        [self, rate, afterPayout](Mabble::AdReward) {
            if (!self) return;
            self->PayOut(rate);
            // Whoever watched the reward video is spared the interstitial in ShowAds and
            // OnTapTransSkin.
            self->showInterstitial = false;
            afterPayout();
        },
        [self, afterPayout](Mabble::AdManager::Error) {
            if (!self) return;
            self->PayOut();
            afterPayout();
        });
}

// Success and failure of the ad both lead to the garage, so a failed ad does not hold the player
// here. toGarage captures nothing and does not need the panel to be alive.
void LevelClearPanel::OnTapTransSkin() {
    if (!Leave()) return;
    LevelUp();
    auto toGarage = [] {
        if (auto* game = dynamic_cast<ThisGameManager*>(Vornik::GameManager::Instance()))
            game->TransGarageNow();
    };
    if (!showInterstitial) {
        toGarage();
        return;
    }
    const char* key =
        UsedRetry() ? VornikAdManager::GetChangeBallWithRetryKey() : VornikAdManager::GetChangeBallKey();
    Mabble::AdManager::Instance().ShowInterstitialWithKey(
        key, toGarage, [toGarage](Mabble::AdManager::Error) { toGarage(); });
}

// Leave is taken only once the reward arrives, so after a failed video the other buttons still
// work. The check at the top merely avoids starting a video when another way out is already taken.
void LevelClearPanel::OnTapOpenBoxButton() {
    if (leaving) return;
    platform::Ref<LevelClearPanel> self(this);
    Mabble::AdManager::Instance().ShowRewardBasedVideoWithKey(
        VornikAdManager::GetOpenBoxKey(),
        [self](Mabble::AdReward) {
            if (!self || !self->Leave()) return;
            self->LevelUp();
            if (auto* switcher = Vornik::PanelSwitcher::Instance())
                switcher->SwitchEvent(Vornik::PanelType::BoxRoom);
        },
        [](Mabble::AdManager::Error) {});
}

void LevelClearPanel::LevelUp() {
    // A target exists only when the level manager does, so the instance needs no check of its own.
    if (LevelUpTarget()) Vornik::LevelManager::Instance()->Increase();
}

// Empty on a bonus stage, without a level manager, or from maxLevel on. If maxLevel were 100,
// level 99 would give 100 and level 100 nothing.
std::optional<int> LevelClearPanel::LevelUpTarget() {
    auto* stages = ThisStageManager::Get();
    if (stages && stages->MyLevelType() == LevelType::Bonus) return std::nullopt;
    auto* levels = Vornik::LevelManager::Instance();
    if (!levels || levels->CurrentLevel() > Vornik::LevelManager::maxLevel - 1) return std::nullopt;
    return levels->CurrentLevel() + 1;
}

// An empty rate pays the plain amount. The current level is left alone: on level 5 this stores 6,
// and LevelUp later still counts from 5 and does not skip to 7.
void LevelClearPanel::PayOut(std::optional<int> rate, bool withKey) {
    // Opened before the payment and committed last, so coins, level and key are stored together
    // and not one by one.
    platform::PreferenceStore::Transaction levelEnd(platform::PreferenceStore::Current());
    if (payOff) {
        if (rate)
            payOff->Pay(*rate);
        else
            payOff->Pay();
    }
    // Stored now, shown later: LevelUp and the key row store the same values again when the
    // player goes on, and the level number on screen stays this level's until then.
    if (auto next = LevelUpTarget()) Vornik::LevelManager::StoreLevel(*next);
    auto* keys = ChestKeyManager::Instance();
    // The row has not been increased yet, hence the + 1: with 1 key shown this stores 2, and the
    // later Increase(1) stores 2 again. It relies on Prepare having loaded the row's count.
    if (withKey && keyList && keys)
        keys->SaveCurrentKeyCount(std::min(keyList->KeyCount() + 1, ChestKeyManager::MaxKeyCount));
    levelEnd.Commit();
}

// Skipped, finished or failed, the ad step goes on to AfterAds, the single place that picks the
// next screen.
void LevelClearPanel::ShowAds() {
    if (!showInterstitial) {
        AfterAds();
        return;
    }
    const char* key =
        UsedRetry() ? VornikAdManager::GetLevelClearWithRetryKey() : VornikAdManager::GetLevelClearKey();
    platform::Ref<LevelClearPanel> self(this);
    Mabble::AdManager::Instance().ShowInterstitialWithKey(
        key,
        [self] {
            if (self) self->AfterAds();
        },
        [self](Mabble::AdManager::Error) {
            if (self) self->AfterAds();
        });
}

void LevelClearPanel::AfterAds() {
    // Only a full row of keys opens the chest room; without a row the next level follows.
    if (!keyList || keyList->KeyCount() < ChestKeyManager::MaxKeyCount) {
        if (auto* game = Vornik::GameManager::Instance()) game->TransNextLevel();
        return;
    }
    auto* fade = Vornik::FadeManager::Instance();
    // Runs when the fade-out ends, so the panels change behind a black screen. It captures nothing
    // and looks its managers up again, as it is called later.
    auto toChestRoom = [] {
        if (auto* switcher = Vornik::PanelSwitcher::Instance())
            switcher->SwitchEvent(Vornik::PanelType::ChestRoom);
        if (auto* fadeIn = Vornik::FadeManager::Instance()) fadeIn->FadeIn(kBlack, kFade);
    };
    if (fade)
        fade->FadeOut(kBlack, kFade, toChestRoom);
    else
        toChestRoom();
}

void LevelClearPanel::LateAction(float duration, std::function<void()> action) {
    StartRoutine(Late(duration, std::move(action)));
}

// Both parameters are taken by value because the coroutine keeps its own copies across the wait;
// references could dangle by then.
platform::Routine LevelClearPanel::Late(float duration, std::function<void()> action) {
    co_await platform::Wait(duration);
    if (action) action();
}

platform::Routine LevelClearPanel::Performance() {
    if (completeText) completeText->PlayAnimation();
    if (priseEffect) priseEffect->Play();
    co_await platform::Wait(kCelebration);
    if (payOff) payOff->Show();
    auto* stages = ThisStageManager::Get();
    // This branch pays nothing itself; the payout waits for one of the two buttons. The refusal
    // appears 1.5 s after the claim button.
    if (showClaimButton) {
        co_await platform::Wait(0.5f);
        ActivatePart(claimButton.get());
        co_await platform::Wait(1.5f);
        ActivatePart(noThanksButton.get());
    } else if (stages && stages->HasChestKey()) {
        ActivatePart(keyList.get());
        if (keyList) keyList->Prepare();
        co_await platform::Wait(1.0f);
        // The key is stored 0.25 s before the row lights it, so closing the game during the
        // animation does not lose it. Prepare must already have run, as PayOut reads the row's
        // count.
        PayOut(std::nullopt, true);
        co_await platform::Wait(0.25f);
        if (keyList) keyList->Increase(1);
        co_await platform::Wait(0.75f);
        ActivatePart(nextButton.get());
    } else {
        co_await platform::Wait(1.0f);
        PayOut();
        auto* levels = Vornik::LevelManager::Instance();
        // PayOut has stored the next level but not raised the current one, so this still means the
        // level just cleared.
        if (levels && levels->CurrentLevel() == 1) {
            if (auto* rating = platform::ActiveScene().FindObjectOfType<Vornik::RatingDialog>(true))
                rating->Request();
            else
                platform::Log::Warning("LevelClearPanel: the scene has no rating dialog to show");
        }
        co_await platform::Wait(0.5f);
        OfferWayOut();
    }
}

void LevelClearPanel::OfferWayOut() {
    ActivatePart(transSkinButton.get());
    ActivatePart(nextButton.get());
}

void LevelClearPanel::ActivatePart(Vornik::UiParts* parts) {
    if (parts) parts->Activate();
}

// Accepts null, which lets callers pass optional parts without checking them.
void LevelClearPanel::DeactivatePart(Vornik::UiParts* parts) {
    if (parts) parts->Deactivate();
}

// Tests and sets in one step: the first caller gets true, later ones false until the next
// Activate.
bool LevelClearPanel::Leave() {
    if (leaving) return false;
    leaving = true;
    return true;
}

bool LevelClearPanel::UsedRetry() {
    auto* stages = ThisStageManager::Get();
    // Without a stage manager the level counts as cleared without a retry, which selects the
    // ordinary ad key.
    return stages && stages->UsedRetry();
}
