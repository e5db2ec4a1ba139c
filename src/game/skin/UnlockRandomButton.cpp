/*
 * Derives the price of a random unlock from the number of unlocks paid so far and shows whether
 * the wallet can pay it. UpdateState switches between the appealing, touchable button and the
 * guarded one. OnPaid moves the price on but leaves the text and the state alone; they follow with
 * the next UpdatePrice or activation.
 */
#include "game/skin/UnlockRandomButton.h"

#include <algorithm>

#include "framework/manager/MoneyManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "sdk/storage/SecurePrefs.h"
#include "ui/parts/AppealButton.h"

PLATFORM_COMPONENT(UnlockRandomButton)

void UnlockRandomButton::Fields(platform::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("priceText", priceText);
    v("kagayakiEffect", kagayakiEffect);
    v("guardImage", guardImage);
}

void UnlockRandomButton::OnCreate() {
    ButtonParts::OnCreate();
    // A negative stored count becomes 0, because the price lookup uses the count as an index.
    useCount = std::max(Mabble::SecurePrefs::LoadEncryptedInt(UseCountKey, 0), 0);
    UpdateCurrentPrice();
}

void UnlockRandomButton::UpdateCurrentPrice() {
    // The count is capped at the last index: with the default prices, 2 gives 700, while 4 and 9
    // both give 1300.
    currentPrice = priceIndex[static_cast<size_t>(std::min(useCount, static_cast<int>(priceIndex.size()) - 1))];
}

void UnlockRandomButton::ShowPrice() {
    if (priceText) priceText->UpdateText(std::to_string(currentPrice));
}

void UnlockRandomButton::UpdatePrice(GroupType) {
    // The price is the same on every page.
    UpdateCurrentPrice();
    ShowPrice();
    UpdateState();
}

void UnlockRandomButton::OnActivate() {
    ButtonParts::OnActivate();
    ShowPrice();
    UpdateState();
}

void UnlockRandomButton::OnDeactivate() {
    Stop();
    ButtonParts::OnDeactivate();
}

bool UnlockRandomButton::CanUse() const {
    auto* money = Vornik::MoneyManager::Instance();
    return money && money->IsEnoughMoney(currentPrice);
}

bool UnlockRandomButton::CanUseOnView() const {
    auto* money = Vornik::MoneyManager::Instance();
    return money && money->IsEnoughMoneyOnView(currentPrice);
}

void UnlockRandomButton::UpdateState() {
    if (CanUse()) {
        // Without this, a repeated call would overwrite the id of a running loop, and Stop could
        // no longer end it.
        Stop();
        if (gameObject()->activeInHierarchy())
            appealLoop = StartRoutine(Vornik::AppealButton::AppealLoop(this, kagayakiEffect.get(), Vornik::AppealPulse{}));
        Enable();
        if (guardImage) guardImage->Hide();
    } else {
        Stop();
        ChangeScale(glm::vec3(1.0f));
        Ignore();
        if (guardImage) guardImage->Show();
    }
}

void UnlockRandomButton::OnPaid() {
    ++useCount;
    // Saved at once, so that the next OnCreate starts from the raised price.
    Mabble::SecurePrefs::SaveEncryptedInt(UseCountKey, useCount);
    UpdateCurrentPrice();
}

void UnlockRandomButton::Stop() {
    if (appealLoop) StopRoutine(appealLoop);
    appealLoop = {};
}
