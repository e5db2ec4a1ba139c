/*
 * Shows the coins a level earned and banks them through the money manager. Activation writes the
 * amount, Show() and Hide() change only how the panel looks, and one of the two Pay() methods
 * moves the coins into the balance. Without a money manager the amount reads as 0 and nothing is
 * banked, but the coin effect and the vibration still play.
 */
#include "game/reward/PayOff.h"

#include <string>

#include "framework/manager/MoneyManager.h"
#include "framework/vibration/VornikVibration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"

PLATFORM_COMPONENT(PayOff)

void PayOff::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("priceText", priceText);
    v("backGlow", backGlow);
    v("coinEffect", coinEffect);
}

void PayOff::OnCreate() {
    // Optional: without a CanvasGroup, Show() and Hide() leave the alpha alone and Alpha() reports
    // 1.
    group_ = gameObject()->GetComponent<platform::ui::CanvasGroup>();
    ImageParts::OnCreate();
}

void PayOff::OnActivate() {
    ImageParts::OnActivate();
    auto* money = Vornik::MoneyManager::Instance();
    ShowPrice(money ? money->TotalEarnMoney() : 0);
    if (image_) image_->SetEnabled(true);
}

void PayOff::OnDeactivate() {
    ImageParts::OnDeactivate();
    if (image_) image_->SetEnabled(false);
}

void PayOff::Show() {
    ChangeScale(glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(1.0f), kShowDuration, [this] {
        if (backGlow) backGlow->Show();
    });
    if (group_) group_->alpha = 1.0f;
}

void PayOff::Hide() {
    if (group_) group_->alpha = 0.0f;
    if (backGlow) backGlow->Hide();
}

void PayOff::Pay() {
    if (coinEffect) coinEffect->PlayEffect(kCoinCount);
    if (auto* money = Vornik::MoneyManager::Instance()) {
        // Read before banking, so the traced amount does not depend on what SaveEarnMoney() leaves
        // in the earned total; the balance is read after it.
        int earned = money->TotalEarnMoney();
        money->SaveEarnMoney();
        platform::Trace::Write("payout", {{"coins", earned}, {"balance", money->Balance()}});
    }
    if (auto* vibration = Vornik::VornikVibration::Instance())
        vibration->Vibrate(Vornik::VornikVibration::Type::LIGHT, kPulseInterval, 5);
}

void PayOff::Pay(int /*rate*/) {
    auto* money = Vornik::MoneyManager::Instance();
    int base = money ? money->TotalEarnMoney() : 0;
    // The base is already part of the earned total, so only the other four shares are added: with
    // 20 coins earned, 80 are passed here and the caption below shows +100.
    if (money) money->EarnOnView((kClaimRate - 1) * base);
    ShowPrice(static_cast<long long>(kClaimRate) * base);
    if (coinEffect) coinEffect->PlayEffect(kCoinCount);
    if (money) {
        int earned = money->TotalEarnMoney();
        money->SaveEarnMoney();
        platform::Trace::Write("payout", {{"coins", earned}, {"balance", money->Balance()}});
    }
    if (auto* vibration = Vornik::VornikVibration::Instance())
        vibration->Vibrate(Vornik::VornikVibration::Type::MEDIUM, kPulseInterval, 8);
}

void PayOff::ShowPrice(long long amount) {
    if (priceText) priceText->UpdateText("+" + std::to_string(amount));
}
