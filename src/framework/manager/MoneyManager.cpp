/*
 * Keeps three amounts in step: the banked account, the amount shown and the level's unbanked
 * earnings. EarnOnSilent and EarnOnView collect during play, SaveEarnMoney moves the sum into the
 * account, and Earn and SpendMoney work on the account directly. After each account operation the
 * shown amount is read back from the balance.
 */
#include "framework/manager/MoneyManager.h"

#include <algorithm>
#include <limits>

#include "framework/core/GameStructure.h"
#include "platform/core/Trace.h"

namespace Vornik {

PLATFORM_COMPONENT(MoneyManager)

namespace {
// Level earnings are a 32-bit count; they stop at its limit instead of wrapping.
int AddClamped(int total, int value) {
    // Adding in 64 bits cannot overflow here: 5 and -8 give -3, stored as 0, while 2147483647 and
    // 1 stay at 2147483647.
    std::int64_t sum = static_cast<std::int64_t>(total) + value;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void MoneyManager::OnCreate() {
    SingletonComponent::OnCreate();
    SetParent(GameStructure::Type::Manager);
    Prepare();
}

void MoneyManager::Prepare() {
    userDataManager = &Mabble::UserDataManager::Instance();
    // Until this is set, banking and spending do nothing.
    currentCoin = userDataManager->GetVirtualCoin(Key);
    viewedCurrentAmount = currentCoin->Current();
    platform::Trace::Write("wallet", {{"balance", viewedCurrentAmount}});
    UpdateMoney();
}

void MoneyManager::UpdateMoney() {
    if (!onUpdateAmountAction.Empty()) onUpdateAmountAction.Raise(viewedCurrentAmount);
}

void MoneyManager::EarnOnSilent(int value) {
    if (viewedCurrentAmount > MoneyLimit - 1) return;
    totalEarnMoney = AddClamped(totalEarnMoney, value);
}

void MoneyManager::DecreaseTotalEarnMoney(int value) {
    totalEarnMoney = AddClamped(totalEarnMoney, -value);
}

void MoneyManager::EarnOnView(int value) {
    // The limit is tested before adding and not on the sum: at 999999, earning 50 still counts in
    // full and shows 1000049.
    if (viewedCurrentAmount >= MoneyLimit) return;
    viewedCurrentAmount += value;
    totalEarnMoney = AddClamped(totalEarnMoney, value);
    UpdateMoney();
}

void MoneyManager::SaveEarnMoney() {
    if (totalEarnMoney == 0 || !currentCoin) return;
    userDataManager->EarnVirtualCoin(*currentCoin, totalEarnMoney);
    // Cleared only after banking, so a second call finds nothing to bank twice.
    totalEarnMoney = 0;
    // Silent earnings first appear on screen here, as part of the new balance.
    viewedCurrentAmount = currentCoin->Current();
    UpdateMoney();
}

void MoneyManager::Earn(int value) {
    if (viewedCurrentAmount >= MoneyLimit || !currentCoin) return;
    userDataManager->EarnVirtualCoin(*currentCoin, value);
    viewedCurrentAmount = currentCoin->Current();
    UpdateMoney();
}

bool MoneyManager::SpendMoney(int amount) {
    if (amount == 0) return true;
    if (!currentCoin) return false;
    bool ok = userDataManager->SpendVirtualCoin(*currentCoin, amount);
    // Read back even when the spend fails, so earnings counted up but not yet banked leave the
    // shown amount.
    viewedCurrentAmount = currentCoin->Current();
    if (!ok) return false;
    UpdateMoney();
    return true;
}

}  // namespace Vornik
