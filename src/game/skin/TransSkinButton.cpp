/*
 * Decides whether the button may appear and runs its appeal loop while it is active. CanActivate
 * asks the skin button for its unlock rate and the random-unlock button for the price, finding
 * either in the active scene if its reference is empty.
 */
#include "game/skin/TransSkinButton.h"

#include "game/skin/SkinButton.h"
#include "game/skin/UnlockRandomButton.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "ui/parts/AppealButton.h"

PLATFORM_COMPONENT(TransSkinButton)

void TransSkinButton::Fields(platform::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("kagayakiEffect", kagayakiEffect);
    v("unlockRundomButton", unlockRundomButton);
    v("skinButton", skinButton);
}

bool TransSkinButton::CanActivate() {
    if (!skinButton) skinButton = platform::ActiveScene().FindObjectOfType<SkinButton>(true);
    if (!unlockRundomButton) unlockRundomButton = platform::ActiveScene().FindObjectOfType<UnlockRandomButton>(true);
    if (skinButton) {
        skinButton->Refresh();
        // A rate of exactly 1 refuses the button whatever the coins; without a skin button the
        // price alone decides.
        if (skinButton->BallUnlockRate() == 1.0f) return false;
    }
    return unlockRundomButton && unlockRundomButton->CanUseOnView();
}

void TransSkinButton::OnActivate() {
    ButtonParts::OnActivate();
    // appealLoop holds a single routine id, so an earlier loop is ended before its id is
    // overwritten.
    Stop();
    appealLoop = StartRoutine(Vornik::AppealButton::AppealLoop(this, kagayakiEffect.get(), Vornik::AppealPulse{}));
}

void TransSkinButton::OnDeactivate() {
    Stop();
    ButtonParts::OnDeactivate();
}

void TransSkinButton::PlayAnimation() {
    ChangeScale(glm::vec3(1.0f), glm::vec3(0.75f), kPressDuration, [this] { OnClick(); });
}

void TransSkinButton::Stop() {
    if (appealLoop) StopRoutine(appealLoop);
    appealLoop = {};
}
