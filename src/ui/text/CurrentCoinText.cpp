#include "ui/text/CurrentCoinText.h"

#include <string>

#include "framework/manager/MoneyManager.h"

namespace Vornik {

PLATFORM_COMPONENT(CurrentCoinText)

void CurrentCoinText::Fields(platform::FieldVisitor& v) {
    TextParts::Fields(v);
    v("subscribeToMoneyManager", subscribeToMoneyManager);
}

void CurrentCoinText::OnCreate() {
    TextParts::OnCreate();
    if (subscribeToMoneyManager) Subscribe();
}

void CurrentCoinText::OnActivate() {
    TextParts::OnActivate();
    if (auto* money = MoneyManager::Instance()) UpdateAmount(money->CurrentAmount());
}

void CurrentCoinText::UpdateAmount(std::int64_t current) {
    UpdateText(std::to_string(current));
}

void CurrentCoinText::EnableToSubScrive() {
    if (!subscribed_) Subscribe();
}

void CurrentCoinText::Subscribe() {
    if (auto* money = MoneyManager::Instance()) {
        handlerId_ = money->onUpdateAmountAction.Add([this](std::int64_t amount) { UpdateAmount(amount); });
        money_ = money;
        subscribed_ = true;
    }
}

void CurrentCoinText::OnDestroy() {
    // The manager may outlive this text within the scene.
    if (auto* money = static_cast<MoneyManager*>(money_.get()))
        money->onUpdateAmountAction.Remove(handlerId_);
    subscribed_ = false;
}

}  // namespace Vornik
