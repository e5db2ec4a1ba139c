// The player's record and virtual coin accounts of the SDK's user data manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/PreferenceStore.h"
#include "sdk/storage/InGameItemLogger.h"
#include "sdk/storage/SecurePrefs.h"
#include "sdk/storage/UserDataManager.h"
#include "support/PrefsFolder.h"

using Mabble::InGameItemEvent;
using Mabble::InGameItemLogger;
using Mabble::SecurePrefs;
using Mabble::UserDataManager;
using Mabble::VirtualCoin;

namespace {

// Base members are built before SetUp runs, so the folder is already new and the old manager
// already released when a test body first calls UserDataManager::Instance(). items_ then gathers
// the item events raised during that one test.
class UserDataTest : public PrefsFolderTest {
  protected:
    void SetUp() override {
        PrefsFolderTest::SetUp();
        // The handler captures this fixture, so TearDown removes it by the kept id; a handler left
        // behind would write into a destroyed items_.
        itemHandler_ = InGameItemLogger::Instance().onItemEvent.Add(
            [this](const InGameItemEvent& e) { items_.push_back(e); });
    }
    void TearDown() override {
        InGameItemLogger::Instance().onItemEvent.Remove(itemHandler_);
        PrefsFolderTest::TearDown();
    }
    // The manager a new run of the game would get.
    UserDataManager& Restart() {
        // Releasing first forces Instance() to build a manager from what is stored. References to
        // the earlier manager must not be used after this call.
        UserDataManager::ReleaseInstance();
        return UserDataManager::Instance();
    }
    nlohmann::json StoredRecord() {
        // Reads the store, not the manager's memory, so a test sees only what was really saved. A
        // missing record gives an empty object instead of a parse error.
        return nlohmann::json::parse(SecurePrefs::LoadEncryptedString(UserDataManager::UserDataKey, "{}"));
    }

    std::vector<InGameItemEvent> items_;
    int itemHandler_ = 0;
};

}  // namespace

TEST_F(UserDataTest, ANewInstallStartsWithAFreshRecordStampedWithItsFirstLogin) {
    auto& manager = UserDataManager::Instance();
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(manager.data().TotalGames, 0);
    EXPECT_TRUE(manager.data().VirtualCoins.empty());
    // The two dates differ on purpose: creating the record stamps the first login, while the last
    // one stays at the minimum value because Login() has not been called.
    EXPECT_FALSE(manager.data().FirstLoginDate().IsMinValue());
    EXPECT_TRUE(manager.data().LastLoginDate().IsMinValue());
    EXPECT_EQ(manager.ScoreGroups(), (std::vector<int>{10, 20, 30, 40, 50}));
    // Creating the manager is enough to store the record; no earning or explicit save came before
    // this check.
    EXPECT_TRUE(SecurePrefs::HasEncryptedKey("UserData"));
}

TEST_F(UserDataTest, TheSameNameGivesTheSameAccountCreatedEmpty) {
    auto& manager = UserDataManager::Instance();
    auto coin = manager.GetVirtualCoin("VirtualCoin");
    EXPECT_EQ(coin, manager.GetVirtualCoin("VirtualCoin"));
    EXPECT_NE(coin, manager.GetVirtualCoin("Gem"));
    EXPECT_EQ(coin->Key(), "VirtualCoin");
    EXPECT_EQ(coin->Current(), 0);
    // A new account lives in memory only until the next save.
    EXPECT_TRUE(StoredRecord()["VirtualCoins"].empty());
}

TEST_F(UserDataTest, EarningAndSpendingAreStoredAtOnceAndSurviveARestart) {
    auto& manager = UserDataManager::Instance();
    auto coin = manager.GetVirtualCoin("VirtualCoin");
    int changes = 0;
    coin->OnChanged.Add([&] { ++changes; });
    manager.EarnVirtualCoin(*coin, 150);
    EXPECT_TRUE(manager.SpendVirtualCoin(*coin, 40));
    EXPECT_EQ(changes, 2);
    // Both calls flush by themselves, so nothing is waiting in memory that a sudden end of the
    // game could lose.
    EXPECT_FALSE(platform::PreferenceStore::Current().HasUnflushedChanges());

    auto restored = Restart().GetVirtualCoin("VirtualCoin");
    EXPECT_NE(restored, coin);
    // The balance is 0 + 150 - 40 = 110, while the accumulation counts earnings only and so stays
    // at 150 after the spending.
    EXPECT_EQ(restored->Current(), 110);
    EXPECT_EQ(restored->Accumulation(), 150);
}

TEST_F(UserDataTest, SpendingTheWholeBalanceWorksAndOneMoreIsRefusedSilently) {
    auto& manager = UserDataManager::Instance();
    auto coin = manager.GetVirtualCoin("VirtualCoin");
    manager.EarnVirtualCoin(*coin, 30);
    // The earning above raised an event of its own. Clearing it, and adding the change handler
    // only afterwards, leaves both counters at zero for the refused calls.
    items_.clear();
    int changes = 0;
    coin->OnChanged.Add([&] { ++changes; });

    // Three kinds of refusal: more than the balance (31 of 30), zero, and a negative amount, which
    // by plain subtraction would raise the balance to 30 - (-5) = 35.
    EXPECT_FALSE(manager.SpendVirtualCoin(*coin, 31));
    EXPECT_FALSE(manager.SpendVirtualCoin(*coin, 0));
    EXPECT_FALSE(manager.SpendVirtualCoin(*coin, -5));
    EXPECT_EQ(coin->Current(), 30);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(items_.empty());

    // The limit is inclusive: 30 of 30 is accepted and leaves 0. Only this call reaches the change
    // handler.
    EXPECT_TRUE(manager.SpendVirtualCoin(*coin, 30));
    EXPECT_EQ(coin->Current(), 0);
    EXPECT_EQ(coin->Accumulation(), 30);
    EXPECT_EQ(changes, 1);
}

TEST_F(UserDataTest, EarningNothingChangesNothingButStillSaves) {
    auto& manager = UserDataManager::Instance();
    auto coin = manager.GetVirtualCoin("VirtualCoin");
    int changes = 0;
    coin->OnChanged.Add([&] { ++changes; });
    manager.EarnVirtualCoin(*coin, 0);
    // A negative earning is ignored, not subtracted, so it cannot serve as a hidden spend that
    // skips the balance check.
    manager.EarnVirtualCoin(*coin, -3);
    EXPECT_EQ(coin->Current(), 0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(items_.empty());
    // The record stored when the manager was created had no accounts. Finding one at index 0 shows
    // that an earning of zero or less still goes through a save.
    EXPECT_EQ(StoredRecord()["VirtualCoins"][0]["key"],
              "VirtualCoin");  // the save brought the new account along
}

TEST_F(UserDataTest, EarnAndSpendAreReportedAsItemEvents) {
    auto& manager = UserDataManager::Instance();
    auto coin = manager.GetVirtualCoin("VirtualCoin");
    manager.EarnVirtualCoin(*coin, 25);
    manager.SpendVirtualCoin(*coin, 5);
    ASSERT_EQ(items_.size(), 2u);
    // The event name joins the item type with "_get" or "_consume", and the quantity carries the
    // sign of the change: 25 for the earning, -5 for the spending.
    EXPECT_EQ(items_[0].name, "virtualcoin_get");
    EXPECT_EQ(items_[0].idParameter, "virtualcoin_id");
    EXPECT_EQ(items_[0].itemId, "VirtualCoin");
    EXPECT_EQ(items_[0].quantity, 25);
    EXPECT_EQ(items_[1].name, "virtualcoin_consume");
    EXPECT_EQ(items_[1].quantity, -5);

    // While the type is in this set, a spend raises no event, so the count stays at 2 although the
    // call is otherwise the same as the one before.
    InGameItemLogger::Instance().LogOmmitTypeForConsume().insert("virtualcoin");
    manager.SpendVirtualCoin(*coin, 5);
    // The set belongs to the shared logger, not to this fixture, and would silence spend events in
    // later tests of the same process if it were left filled.
    InGameItemLogger::Instance().LogOmmitTypeForConsume().clear();
    EXPECT_EQ(items_.size(), 2u);
}

TEST_F(UserDataTest, TheRecordIsStoredAsOneEncryptedJsonEntry) {
    auto& manager = UserDataManager::Instance();
    auto coin = manager.GetVirtualCoin("VirtualCoin");
    // A long, unusual amount makes the search of the raw bytes below meaningful; a short number
    // could turn up in encrypted data by chance.
    manager.EarnVirtualCoin(*coin, 765432);
    auto record = StoredRecord();
    for (const char* member : {"TotalGames", "TotalLoginDays", "ContinuousLoginDays", "firstLongDateString",
                               "lastLongDateString", "BestScore", "TotalScore", "TotalContinues",
                               "ExtensionValueKeys", "ExtensionValues", "VirtualCoins"})
        EXPECT_TRUE(record.contains(member)) << member;
    // Comparing the whole array also fixes the member count: an extra or missing field in the
    // account fails here. The order of the members in the text does not matter.
    EXPECT_EQ(
        record["VirtualCoins"],
        nlohmann::json::parse(R"([{"key": "VirtualCoin", "accumulation": 765432, "current": 765432}])"));
    EXPECT_EQ(record["lastLongDateString"], "0001-01-01 00:00:00");

    std::string bytes = StoreBytesOnDisk();
    // The entry's key is searched for as well as its contents, since key and value are both
    // encrypted before they reach the store.
    for (const char* plain : {"UserData", "VirtualCoin", "765432", "accumulation"})
        EXPECT_EQ(bytes.find(plain), std::string::npos) << plain;
}

// A record that cannot be read is not written over: it is kept under a backup key and reported
// before the fresh record is stored, and no other entry is touched.
TEST_F(UserDataTest, ADamagedRecordIsKeptAsideAndReportedBeforeAFreshOneIsWritten) {
    auto& store = platform::PreferenceStore::Current();
    // Valid encrypted text with a tail added, so the stored value is no longer what the encryption
    // produced.
    const std::string damaged = SecurePrefs::enc().EncryptString(R"({"VirtualCoins": [)") + "garbage==";
    // Goes straight to the store to plant the raw value. This works because encrypting the same
    // key gives the same text each time, which lookups by name depend on.
    store.SetString(SecurePrefs::enc().EncryptString("UserData"), damaged);
    SecurePrefs::SaveEncryptedInt("CurrentLevel", 12);
    // The first Instance() of this test comes after the damaged entry is in place, so it is the
    // one that meets it.
    auto& manager = UserDataManager::Instance();
    EXPECT_EQ(manager.GetVirtualCoin("VirtualCoin")->Current(), 0);
    ASSERT_TRUE(log_.Contains("'UserData' cannot be read", platform::Log::Level::Error));

    std::string backup;
    // The backup key has a suffix the test cannot predict, so every key in the store is decrypted
    // and matched by prefix. Keys that do not decrypt are skipped.
    for (const auto& storeKey : store.Keys())
        if (auto key = SecurePrefs::enc().DecryptString(storeKey); key && key->starts_with("UserData.damaged-"))
            backup = *key;
    ASSERT_FALSE(backup.empty());
    // The raw stored text is compared, so the backup must be the damaged value unchanged, not a
    // decrypted or repaired form of it.
    EXPECT_EQ(store.GetString(SecurePrefs::enc().EncryptString(backup)), damaged);
    EXPECT_EQ(SecurePrefs::LoadEncryptedInt("CurrentLevel", 0), 12);
    // The fresh record is stored, and the next run reads it without another error.
    EXPECT_FALSE(StoredRecord().empty());
    // Drops the error already expected above, so the count after the restart covers the second
    // read alone.
    log_.Clear();
    Restart();
    EXPECT_EQ(log_.Count(platform::Log::Level::Error), 0u);
    EXPECT_EQ(store.GetString(SecurePrefs::enc().EncryptString(backup)), damaged);
}

// A newer build's members, in the record and in an account, survive this build's saves.
TEST_F(UserDataTest, MembersThisBuildDoesNotKnowAreKeptInTheRecord) {
    SecurePrefs::SaveEncryptedString("UserData", R"({"TotalGames": 4, "SeasonPass": {"tier": 3},
        "VirtualCoins": [{"key": "VirtualCoin", "accumulation": 500, "current": 500, "bonus": 7}]})");
    auto& manager = Restart();
    // Known members that the stored text leaves out, such as BestScore, are accepted too: an
    // incomplete record is not a damaged one.
    EXPECT_EQ(log_.Count(platform::Log::Level::Error), 0u);
    auto coin = manager.GetVirtualCoin("VirtualCoin");
    EXPECT_EQ(coin->Current(), 500);
    // This save rewrites the whole record, which is the moment when unknown members would be lost
    // if they were not carried along.
    manager.EarnVirtualCoin(*coin, 10);
    auto stored = StoredRecord();
    EXPECT_EQ(stored["SeasonPass"], nlohmann::json::parse(R"({"tier": 3})"));
    EXPECT_EQ(stored["TotalGames"], 4);
    EXPECT_EQ(stored["VirtualCoins"][0]["bonus"], 7);
    EXPECT_EQ(stored["VirtualCoins"][0]["current"], 510);
}

TEST_F(UserDataTest, ResetDeletesTheStoredRecord) {
    auto& manager = UserDataManager::Instance();
    manager.EarnVirtualCoin(*manager.GetVirtualCoin("VirtualCoin"), 5);
    manager.ResetData();
    // Checked before the next GetVirtualCoin. The reset removes the entry and does not store a
    // fresh record in its place, and the account asked for afterwards starts at 0, not 5.
    EXPECT_FALSE(SecurePrefs::HasEncryptedKey("UserData"));
    EXPECT_EQ(manager.GetVirtualCoin("VirtualCoin")->Current(), 0);
}

TEST_F(UserDataTest, CustomParametersKeepTheirNamesAndValuesInStep) {
    Mabble::UserData data;
    data.AddValue("jumps", {3, 3});
    data.AddValue("coins", {1, 1});
    // Each pair is {best, total}. Adding a name again replaces its pair and keeps its place: the
    // total becomes 8, not 3 + 8 = 11, and "jumps" still comes before "coins".
    data.AddValue("jumps", {5, 8});
    EXPECT_EQ(data.ExtensionValueKeys, (std::vector<std::string>{"jumps", "coins"}));
    EXPECT_EQ(data.GetBest("jumps", -1), 5);
    EXPECT_EQ(data.GetTotal("jumps", -1), 8);
    // The second argument comes back for an unknown name, which lets a caller tell an absent entry
    // from a stored 0.
    EXPECT_EQ(data.GetTotal("absent", -1), -1);
    EXPECT_FALSE(data.HasKey("absent"));
}

TEST(LocalDateTimeTest, TextRoundTripsAndRefusesMalformedDates) {
    auto now = Mabble::LocalDateTime::Now();
    // The text stops at seconds, so equality here also requires Now() to carry no smaller
    // fraction.
    EXPECT_EQ(Mabble::LocalDateTime::Parse(now.ToText()), now);
    EXPECT_EQ(Mabble::LocalDateTime::MinValue().ToText(), "0001-01-01 00:00:00");
    // Beyond impossible dates and hours, the list has a wrong separator, year 0, and a one-digit
    // month with an extra digit at the end. That last text has the usual 19 characters, so a
    // length check alone would let it pass.
    for (const char* bad : {"", "2024-02-30 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                            "2024-01-01T10:00:00", "0000-01-01 00:00:00", "2024-1-01 10:00:000"})
        EXPECT_FALSE(Mabble::LocalDateTime::Parse(bad).has_value()) << bad;
}
