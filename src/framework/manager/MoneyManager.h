#pragma once
// The player's coins. The banked balance lives in the SDK's coin account "VirtualCoin" (stored at
// once, encrypted); what a level earns is collected in TotalEarnMoney and banked in one step at the
// level's end. The amount shown to the player equals the balance, except while level earnings are
// being counted up on screen. Earning stops once the shown amount has reached 1000000.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/core/SingletonComponent.h"
#include "platform/core/Event.h"
#include "sdk/storage/UserDataManager.h"
#include "sdk/storage/VirtualCoin.h"

namespace Vornik {

class MoneyManager : public SingletonComponent<MoneyManager> {
  public:
    PLATFORM_COMPONENT_NAME(MoneyManager)

    static constexpr std::string_view Key = "VirtualCoin";
    // Earning is refused from this shown amount on.
    static constexpr std::int64_t MoneyLimit = 1000000;

    void OnCreate() override;

    // Takes the coin account and shows its balance.
    void Prepare();
    // Tells the coin counter the shown amount (when anyone listens).
    void UpdateMoney();

    // Adds to the level's earnings without changing what is shown (gold and crown pins).
    void EarnOnSilent(int value);
    // Takes back level earnings, never below 0 (a retried stage's crown pin).
    void DecreaseTotalEarnMoney(int value);
    void ResetEarnMoney() { totalEarnMoney = 0; }
    // Adds to the level's earnings and to the shown amount; the balance changes only when banked.
    void EarnOnView(int value);
    // Banks the level's earnings in one step and shows the balance again. Nothing when none.
    void SaveEarnMoney();
    // Banks at once.
    void Earn(int value);
    // Spends from the balance; 0 always succeeds without touching the account. False (and no
    // event) when the balance does not suffice.
    bool SpendMoney(int amount);

    bool IsEnoughMoney(std::int64_t n) const { return Balance() >= n; }
    bool IsEnoughMoneyOnView(std::int64_t n) const { return viewedCurrentAmount >= n; }
    bool IsMaxMoney() const { return viewedCurrentAmount > MoneyLimit - 1; }

    std::int64_t CurrentAmount() const { return viewedCurrentAmount; }
    int TotalEarnMoney() const { return totalEarnMoney; }
    // The banked balance.
    std::int64_t Balance() const { return currentCoin ? currentCoin->Current() : 0; }
    const std::shared_ptr<Mabble::VirtualCoin>& CurrentCoin() const { return currentCoin; }

    // Raised with the shown amount whenever it is updated.
    platform::Event<std::int64_t> onUpdateAmountAction;

  private:
    std::shared_ptr<Mabble::VirtualCoin> currentCoin;
    Mabble::UserDataManager* userDataManager = nullptr;
    std::int64_t viewedCurrentAmount = 0;
    int totalEarnMoney = 0;
};

}  // namespace Vornik
