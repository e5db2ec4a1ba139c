/*
 * Runs a timed offer to skip the stage for a rewarded video. Activate() starts the countdown, and
 * the offer ends through Deactivate(), whether the time ran out, the reward arrived or another
 * component withdrew it.
 */
#include "game/reward/SkipButton.h"

#include "framework/vibration/VornikVibration.h"
#include "game/reward/VornikAdManager.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "sdk/ads/AdManager.h"

PLATFORM_COMPONENT(SkipButton)

void SkipButton::Activate() {
    ButtonParts::Activate();
    ChangeScale(glm::vec3(1.0f), glm::vec3(0.7f, 1.3f, 1.0f), kSquashDuration);
    if (auto* vibration = Vornik::VornikVibration::Instance())
        vibration->Vibrate(Vornik::VornikVibration::VibrationType::ImpactLight);
    // Offering again restarts the full wait; otherwise the earlier countdown would withdraw the
    // new offer too soon.
    if (countdownCor) StopRoutine(countdownCor);
    countdownCor = StartRoutine(Countdown());
}

void SkipButton::Deactivate() {
    ButtonParts::Deactivate();
    if (countdownCor) StopRoutine(countdownCor);
    countdownCor = {};
}

platform::Routine SkipButton::Countdown() {
    co_await platform::Wait(kOfferSeconds);
    // This stops the very routine that is running, so no work should be placed after it.
    Deactivate();
}

void SkipButton::OnClick() {
    // A failed or closed video leaves the offer up until its countdown ends.
    platform::Ref<SkipButton> self(this);
    Mabble::AdManager::Instance().ShowRewardBasedVideoWithKey(
        VornikAdManager::GetSkipKey(),
        [self](Mabble::AdReward) {
            // The button may be gone by the time the video ends, hence the test of the Ref.
            if (self) self->OnRewarded();
        },
        [](Mabble::AdManager::Error) {});
}

void SkipButton::OnRewarded() {
    if (auto* stages = ThisStageManager::Get())
        if (Stage* stage = stages->CurrentStage()) stage->SkipStage();
    Deactivate();
}
