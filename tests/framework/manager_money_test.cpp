// The coin wallet: level earnings, the shown amount, banking into the SDK's coin account.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ManagerFixture.h"
#include "framework/manager/MoneyManager.h"
#include "platform/storage/PreferenceStore.h"
#include "sdk/storage/SecurePrefs.h"

using Vornik::MoneyManager;

namespace {

// Follows coins through three figures: earnings not yet banked, the amount shown on screen, and
// the balance in the SDK's account. Silent earnings raise only the first, earnings on view raise
// the first two, and SaveEarnMoney moves what is pending into the balance and brings the shown
// amount in line. The fixture records each amount announced to the screen and can read the balance
// from disk on its own. Unbanked earnings live in the scene's manager, so a scene reload drops
// them while the banked coins stay.
class MoneyManagerTest : public ManagerTest {
  protected:
    // The listener is added after the manager is made, so amounts announced during its creation
    // are not recorded. The list is never cleared, so a second manager in the same test adds to
    // it.
    MoneyManager* Money() {
        auto* money = Make<MoneyManager>("MoneyManager");
        money->onUpdateAmountAction.Add([this](std::int64_t amount) { shown_.push_back(amount); });
        return money;
    }
    // A balance of `coins`, banked in an earlier run.
    void Bank(std::int64_t coins) {
        // Goes straight to the SDK's account, past any MoneyManager. Call it before making the
        // manager, which takes its shown amount from the balance.
        auto& users = Mabble::UserDataManager::Instance();
        users.EarnVirtualCoin(*users.GetVirtualCoin("VirtualCoin"), coins);
    }
    // The balance as the file on disk holds it now, read by a second store as a new run would.
    std::int64_t BalanceOnDisk() {
        // Opened afresh on the same file, so it sees only what has been flushed, unlike the store
        // the game is using.
        platform::PreferenceStore disk(folder_.path() / platform::PreferenceStore::FileName);
        auto& enc = Mabble::SecurePrefs::enc();
        auto text = enc.DecryptString(disk.GetString(enc.EncryptString("UserData")));
        // -1 means the record could not be read, which keeps it apart from the 0 below for a
        // record without this coin.
        if (!text) return -1;
        nlohmann::json record = nlohmann::json::parse(*text);
        for (auto& coin : record["VirtualCoins"])
            if (coin["key"] == "VirtualCoin") return coin["current"].get<std::int64_t>();
        return 0;
    }

    std::vector<std::int64_t> shown_;
};

}  // namespace

TEST_F(MoneyManagerTest, ANewPlayerHasNoCoinsAndTheSceneShowsTheBalance) {
    auto* money = Money();
    EXPECT_EQ(money->Balance(), 0);
    EXPECT_EQ(money->CurrentAmount(), 0);
    EXPECT_EQ(money->TotalEarnMoney(), 0);
    EXPECT_EQ(money->transform().parent()->gameObject()->name(), "Managers");

    Bank(120);
    ReloadScene();
    money = Money();
    EXPECT_EQ(money->CurrentAmount(), 120);
    money->UpdateMoney();
    // Just one entry: banking 120 behind the first manager's back announced nothing, and only
    // UpdateMoney did.
    EXPECT_EQ(shown_, (std::vector<std::int64_t>{120}));
}

TEST_F(MoneyManagerTest, ALevelsEarningsAreShownThenBankedInOneStep) {
    Bank(100);
    auto* money = Money();
    money->EarnOnSilent(10);  // a gold pin
    EXPECT_EQ(money->CurrentAmount(), 100);
    EXPECT_TRUE(shown_.empty());
    money->EarnOnView(20);  // the payout counts up
    EXPECT_EQ(money->CurrentAmount(), 120);
    EXPECT_EQ(money->Balance(), 100);
    EXPECT_EQ(money->TotalEarnMoney(), 30);
    // The two checks differ on purpose: 120 is on the screen, but only 100 is in the account.
    EXPECT_TRUE(money->IsEnoughMoneyOnView(120));
    EXPECT_FALSE(money->IsEnoughMoney(120));

    // Banks 10 + 20 on top of 100. The silent 10 reaches the screen only now, as the step from 120
    // to 130.
    money->SaveEarnMoney();
    EXPECT_EQ(money->Balance(), 130);
    EXPECT_EQ(money->CurrentAmount(), 130);
    EXPECT_EQ(money->TotalEarnMoney(), 0);
    EXPECT_EQ(shown_, (std::vector<std::int64_t>{120, 130}));
    // Read before the restart, so the coins are shown to be on disk as soon as SaveEarnMoney
    // returns.
    EXPECT_EQ(BalanceOnDisk(), 130);

    RestartProcess();
    EXPECT_EQ(Money()->Balance(), 130);
}

TEST_F(MoneyManagerTest, CoinsBankedBeforeAKillAreOnDiskWhileThePayoutStillCounts) {
    auto* money = Money();
    money->EarnOnView(40);
    money->SaveEarnMoney();
    money->EarnOnView(25);  // counted on screen, not banked: a kill now loses only these
    EXPECT_EQ(BalanceOnDisk(), 40);
    money->SaveEarnMoney();
    // 40 + 25: the second save banks only what came after the first, so the 40 is not counted
    // twice.
    EXPECT_EQ(BalanceOnDisk(), 65);
}

TEST_F(MoneyManagerTest, EarningIsRefusedFromAMillionShownCoins) {
    Bank(999990);
    auto* money = Money();
    // The limit is tested before adding, not after: 999990 is under a million, so all 30 are taken
    // and the amount ends at 1000020.
    money->EarnOnView(30);
    EXPECT_EQ(money->CurrentAmount(), 1000020);
    EXPECT_TRUE(money->IsMaxMoney());
    money->EarnOnView(5);
    money->EarnOnSilent(5);
    money->Earn(5);
    EXPECT_EQ(money->CurrentAmount(), 1000020);
    EXPECT_EQ(money->TotalEarnMoney(), 30);
    EXPECT_EQ(money->Balance(), 999990);
    // Saving is not held to the limit. The 30 already accepted are banked in full, past the
    // million.
    money->SaveEarnMoney();
    EXPECT_EQ(money->Balance(), 1000020);
}

TEST_F(MoneyManagerTest, TheLimitIsCheckedAgainstTheShownAmount) {
    struct Case {
        std::int64_t shown;
        bool silentAccepted, viewAccepted, maxMoney;
    };
    for (const Case& c : {Case{999998, true, true, false}, Case{999999, true, true, false},
                          Case{1000000, false, false, true}}) {
        SCOPED_TRACE(c.shown);
        // Bank() adds to what is there, so both the account in memory and the stored one must go
        // first. Otherwise the second case would start on top of the first one's 999998.
        RestartProcess();
        Mabble::SecurePrefs::DeleteAll();
        Bank(c.shown);
        auto* money = Money();
        EXPECT_EQ(money->IsMaxMoney(), c.maxMoney);
        // Leaves the shown amount alone, so at 999999 the earning on view that follows is still
        // accepted and brings it to exactly 1000000.
        money->EarnOnSilent(1);
        EXPECT_EQ(money->TotalEarnMoney(), c.silentAccepted ? 1 : 0);
        money->EarnOnView(1);
        EXPECT_EQ(money->CurrentAmount(), c.shown + (c.viewAccepted ? 1 : 0));
    }
}

TEST_F(MoneyManagerTest, BankingNothingRaisesNoEventAndWritesNothing) {
    auto* money = Money();
    auto coin = money->CurrentCoin();
    int changes = 0;
    // Listens on the SDK's account as well as on the screen, since a save of zero could stir one
    // without the other.
    coin->OnChanged.Add([&] { ++changes; });
    money->SaveEarnMoney();
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(BalanceOnDisk(), 0);
    EXPECT_TRUE(
        nlohmann::json::parse(Mabble::SecurePrefs::LoadEncryptedString("UserData", "{}"))["VirtualCoins"]
            .empty());  // not even the new account was written
}

TEST_F(MoneyManagerTest, SpendingZeroSucceedsWithoutTouchingTheAccount) {
    Bank(50);
    auto* money = Money();
    int changes = 0;
    money->CurrentCoin()->OnChanged.Add([&] { ++changes; });
    // Counts as a successful purchase, so a free item goes through, but neither the account nor
    // the screen hears of it.
    EXPECT_TRUE(money->SpendMoney(0));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(money->Balance(), 50);
}

TEST_F(MoneyManagerTest, SpendingMoreThanTheBalanceFailsWithoutAnEvent) {
    Bank(50);
    auto* money = Money();
    money->EarnOnView(10);  // shown 60, banked 50
    // Checked against the 50 in the account and not the 60 on screen, so coins still pending
    // cannot be spent.
    EXPECT_FALSE(money->SpendMoney(51));
    EXPECT_TRUE(shown_.size() == 1 && shown_[0] == 60);
    EXPECT_EQ(money->CurrentAmount(), 50);  // resynchronised with the balance
    // The exact balance may be spent. Only more than that is refused.
    EXPECT_TRUE(money->SpendMoney(50));
    EXPECT_EQ(money->Balance(), 0);
    EXPECT_EQ(shown_.back(), 0);
    EXPECT_EQ(BalanceOnDisk(), 0);
}

TEST_F(MoneyManagerTest, TakingBackEarningsNeverGoesBelowZero) {
    auto* money = Money();
    money->EarnOnSilent(10);
    // Stops at 0 instead of keeping a debt of 20. With a debt, the steps below would end at 5 and
    // not at 25.
    money->DecreaseTotalEarnMoney(30);
    EXPECT_EQ(money->TotalEarnMoney(), 0);
    money->EarnOnSilent(40);
    money->DecreaseTotalEarnMoney(15);
    EXPECT_EQ(money->TotalEarnMoney(), 25);
    money->ResetEarnMoney();
    EXPECT_EQ(money->TotalEarnMoney(), 0);
}

TEST_F(MoneyManagerTest, UnbankedEarningsEndWithTheScene) {
    auto* money = Money();
    money->EarnOnSilent(10);
    money->EarnOnView(10);
    // The SDK's account survives this reload, so the zeros below show that the pending coins were
    // never in it.
    ReloadScene();
    money = Money();
    EXPECT_EQ(money->TotalEarnMoney(), 0);
    EXPECT_EQ(money->CurrentAmount(), 0);
}

TEST_F(MoneyManagerTest, TheStoreFileShowsNoCoinAmount) {
    auto* money = Money();
    money->Earn(765432);
    EXPECT_EQ(money->CurrentAmount(), 765432);
    std::string bytes = folder_.StoreBytesOnDisk();
    // Looks for the amount, the coin's key and the record's key, since a readable name would point
    // to the entry even with its value hidden.
    for (const char* plain : {"765432", "VirtualCoin", "UserData"})
        EXPECT_EQ(bytes.find(plain), std::string::npos) << plain;
}
