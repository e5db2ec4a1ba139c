/*
 * Connects the panel's two choices to ads, and the ads' results to the game manager. OnCreate
 * hands ContinueSystem the callbacks that lead to OnContinue and OnCancel. CanRevive and
 * FailureType have to be set after OnCreate, which resets both.
 */
#include "framework/lifecycle/ContinuePanel.h"

#include "framework/lifecycle/GameManager.h"
#include "platform/core/SceneObject.h"
#include "sdk/ads/AdManager.h"

namespace Vornik {

PLATFORM_COMPONENT(ContinuePanel)

void ContinuePanel::Fields(platform::FieldVisitor& v) {
    Panel::Fields(v);
    v("titleTransfer", titleTransfer);
}

void ContinuePanel::OnCreate() {
    Panel::OnCreate();
    continueSystem = gameObject()->GetComponent<ContinueSystem>();
    reviveGauge = gameObject()->GetComponentInChildren<ReviveGauge>(true);
    // The callbacks test this reference before use, so a choice does nothing once it is empty.
    platform::Ref<ContinuePanel> self(this);
    if (continueSystem)
        continueSystem->ResistAction(
            [self] {
                if (self) self->OnContinue();
            },
            [self] {
                if (self) self->OnCancel();
            });
    CanRevive = false;
    FailureType.clear();
}

void ContinuePanel::Activate() {
    Panel::Activate();
    if (!CanRevive && reviveGauge) reviveGauge->Deactivate();
}

void ContinuePanel::OnContinue() {
    platform::Ref<ContinuePanel> self(this);
    Mabble::AdManager::Instance().ShowRewardBasedVideo(
        [](Mabble::AdReward) {
            // The manager is looked up when the video ends, so one that is gone by then is
            // skipped.
            if (auto* game = GameManager::Instance()) game->Continue();
        },
        [self](Mabble::AdManager::Error) {
            if (self && self->titleTransfer) self->titleTransfer->Activate();
        });
}

void ContinuePanel::OnCancel() {
    // The default is stored, so later cancels use the same key until FailureType is set again.
    if (FailureType.empty()) FailureType = DefaultFailureType;
    auto retry = [] {
        if (auto* game = GameManager::Instance()) game->Retry();
    };
    // Success and failure both retry, so a missing ad cannot hold the player on the panel.
    Mabble::AdManager::Instance().ShowInterstitialWithKey(FailureType, retry,
                                                          [retry](Mabble::AdManager::Error) { retry(); });
}

}  // namespace Vornik
