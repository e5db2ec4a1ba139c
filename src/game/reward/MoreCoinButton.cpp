/*
 * ShowButton() writes the price and restarts the attention loop, while Stop() ends it, both for a
 * restart and on deactivation. The loop's id is kept in appealCor, so one button runs at most one
 * loop.
 */
#include "game/reward/MoreCoinButton.h"

#include <string>

PLATFORM_COMPONENT(MoreCoinButton)

void MoreCoinButton::Fields(platform::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("kagayakiEffect", kagayakiEffect);
    v("priceText", priceText);
}

void MoreCoinButton::OnDeactivate() {
    ButtonParts::OnDeactivate();
    Stop();
}

void MoreCoinButton::ShowButton(int price) {
    myPrice = price;
    if (priceText) priceText->UpdateText(std::to_string(price));
    // Starting again without this would overwrite the old loop's id and leave that loop running
    // beside the new one.
    Stop();
    appealCor = StartRoutine(Vornik::AppealButton::AppealLoop(this, kagayakiEffect.get(), Pulse()));
}

void MoreCoinButton::Stop() {
    if (appealCor) StopRoutine(appealCor);
    appealCor = {};
    if (kagayakiEffect) kagayakiEffect->ResetPos();
}
