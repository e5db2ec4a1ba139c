#include "ui/text/CurrentCoinText.h"

#include <string>

#if __has_include("framework/manager/MoneyManager.h")
#include "framework/manager/MoneyManager.h"
#define PINCUT_HAS_MONEY_MANAGER 1
#endif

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
#ifdef PINCUT_HAS_MONEY_MANAGER
    if (auto* money = MoneyManager::Instance()) UpdateAmount(money->CurrentAmount());
#endif
}

void CurrentCoinText::UpdateAmount(std::int64_t current) { UpdateText(std::to_string(current)); }

void CurrentCoinText::EnableToSubScrive() {
    if (!subscribed_) Subscribe();
}

void CurrentCoinText::Subscribe() {
#ifdef PINCUT_HAS_MONEY_MANAGER
    if (auto* money = MoneyManager::Instance()) {
        handlerId_ = money->onUpdateAmountAction.Add([this](std::int64_t amount) { UpdateAmount(amount); });
        money_ = money;
        subscribed_ = true;
    }
#endif
}

void CurrentCoinText::OnDestroy() {
#ifdef PINCUT_HAS_MONEY_MANAGER
    // The manager may outlive this text within the scene.
    if (auto* money = static_cast<MoneyManager*>(money_.get())) money->onUpdateAmountAction.Remove(handlerId_);
#endif
    subscribed_ = false;
}

}  // namespace Vornik
