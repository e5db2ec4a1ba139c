#include "ui/text/CurrentCoinText.h"

#include <string>

#include "framework/manager/MoneyManager.h"

namespace Vornik {

PLATFORM_COMPONENT(CurrentCoinText)

void CurrentCoinText::Fields(platform::FieldVisitor& v) {
    TextParts::Fields(v);
    v("subscribeToMoneyManager", subscribeToMoneyManager);
    v("countUpDuration", countUpDuration);
}

void CurrentCoinText::OnCreate() {
    TextParts::OnCreate();
}

// Subscribed once the scene's managers exist: a counter created before them (the canvas comes
// first in the scene) would otherwise make a second money manager and game structure of its own.
void CurrentCoinText::OnStart() {
    TextParts::OnStart();
    if (subscribeToMoneyManager) EnableToSubScrive();
}

void CurrentCoinText::OnActivate() {
    TextParts::OnActivate();
    if (subscribeToMoneyManager) EnableToSubScrive();
    if (auto* money = MoneyManager::Instance()) {
        UiTween::Stop(countCor_);
        ShowAmount(money->CurrentAmount());
    }
}

void CurrentCoinText::UpdateAmount(std::int64_t current) {
    std::int64_t from = shownAmount_;
    if (countUpDuration <= 0.0f || from < 0 || current <= from || !gameObject()->activeInHierarchy()) {
        UiTween::Stop(countCor_);
        ShowAmount(current);
        return;
    }
    UiTween::Start(*this, countCor_, countUpDuration, [this, from, current](float rate) {
        ShowAmount(from + static_cast<std::int64_t>(static_cast<double>(current - from) * rate));
    });
}

void CurrentCoinText::ShowAmount(std::int64_t amount) {
    shownAmount_ = amount;
    UpdateText(std::to_string(amount));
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
