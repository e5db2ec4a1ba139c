// The persisted level number.
#include <string>

#include "framework/ManagerFixture.h"
#include "framework/core/GameStructure.h"
#include "framework/lifecycle/GameManager.h"
#include "framework/manager/LevelManager.h"
#include "platform/storage/PreferenceStore.h"
#include "sdk/storage/SecurePrefs.h"

using Mabble::SecurePrefs;
using platform::Log;
using Vornik::LevelManager;

using LevelManagerTest = ManagerTest;

// Follows one number, the zero-based current level, from the encrypted preference store into a
// LevelManager and back. A manager takes the stored number when it is made, so a test stores first
// and then makes the manager, or reloads the scene to get a new one. StoreLevel writes any number
// as given; the limits are applied by the manager, when it loads and when it increases. Restarting
// the process instead of the scene shows what really lasts.
TEST_F(LevelManagerTest, ANewPlayerStartsAtLevelZeroShownAsOne) {
    auto* level = Make<LevelManager>("LevelManager");
    EXPECT_EQ(LevelManager::Instance(), level);
    EXPECT_EQ(level->transform().parent()->gameObject()->name(), "Managers");
    EXPECT_EQ(level->CurrentLevel(), 0);
    EXPECT_EQ(level->ShownCurrentLevel(), 1);
    EXPECT_EQ(level->NextLevel(), 1);
    EXPECT_EQ(level->CurrentAddScore(), 1);
    // Starting at the default level must not write it: the key appears only once a level is
    // stored.
    EXPECT_FALSE(SecurePrefs::HasEncryptedKey("CurrentLevel"));
}

TEST_F(LevelManagerTest, IncreaseStopsAtTheLastLevel) {
    struct Case {
        int stored, expected;
        bool written;
    };
    // Levels run from 0 to 998. From 997 the step to 998 is written; at 998 the level stays and
    // nothing is stored.
    for (const Case& c : {Case{0, 1, true}, Case{997, 998, true}, Case{998, 998, false}}) {
        SCOPED_TRACE(c.stored);
        LevelManager::StoreLevel(c.stored);
        // Ends the manager of the previous pass, which still holds its old level and the singleton
        // place.
        ReloadScene();
        auto* level = Make<LevelManager>("LevelManager");
        // Key names are encrypted as well, so the raw entry is looked up by the encrypted name.
        // Its stored text is compared before and after to tell whether it changed.
        std::string before =
            platform::PreferenceStore::Current().GetString(SecurePrefs::enc().EncryptString("CurrentLevel"));
        level->Increase();
        EXPECT_EQ(level->CurrentLevel(), c.expected);
        EXPECT_EQ(SecurePrefs::LoadEncryptedInt("CurrentLevel", -1), c.expected);
        EXPECT_EQ(platform::PreferenceStore::Current().GetString(
                      SecurePrefs::enc().EncryptString("CurrentLevel")) != before,
                  c.written);
        // The new level must already be flushed when Increase() returns, so that a game killed
        // right afterwards keeps it.
        EXPECT_FALSE(platform::PreferenceStore::Current().HasUnflushedChanges());
    }
}

TEST_F(LevelManagerTest, TheLevelIsKeptAcrossRunsAndNeverReadable) {
    auto* level = Make<LevelManager>("LevelManager");
    level->Increase();
    level->Increase();
    // Also releases the SDK's user data, so the level below comes from storage and not from a
    // living object.
    RestartProcess();
    EXPECT_EQ(Make<LevelManager>("LevelManager")->CurrentLevel(), 2);
    std::string bytes = folder_.StoreBytesOnDisk();
    EXPECT_EQ(bytes.find("CurrentLevel"), std::string::npos);
}

TEST_F(LevelManagerTest, TheShownNumberAndAddScoreStopAt999) {
    struct Case {
        int level, shown, addScore;
    };
    // Only the add score is capped: a stored 1500 is shown as 1501 but adds 999. For 997 both are
    // 998, and for 998 both are 999.
    for (const Case& c : {Case{997, 998, 998}, Case{998, 999, 999}, Case{1500, 1501, 999}}) {
        LevelManager::StoreLevel(c.level);
        ReloadScene();
        auto* level = Make<LevelManager>("LevelManager");
        EXPECT_EQ(level->ShownCurrentLevel(), c.shown) << c.level;
        EXPECT_EQ(level->CurrentAddScore(), c.addScore) << c.level;
    }
}

TEST_F(LevelManagerTest, ChangeLevelStoresTheNumberAsGivenAndRetries) {
    auto* level = Make<LevelManager>("LevelManager");
    Make<Vornik::GameManager>("GameManager");
    // Above the last level of 998 and stored all the same, since this path does not apply the
    // limit that Increase() keeps.
    level->ChangeLevel(1200);
    EXPECT_EQ(SecurePrefs::LoadEncryptedInt("CurrentLevel", -1), 1200);
    // The text stops before the object's name, so the check does not depend on what the game
    // object is called.
    EXPECT_TRUE(log_->Contains("don't override Retry() in ", Log::Level::Error));
}

TEST_F(LevelManagerTest, AStoredLevelBelowZeroStartsAtTheFirstLevelWithAWarning) {
    LevelManager::StoreLevel(-1);  // a debug step back from level 0
    auto* level = Make<LevelManager>("LevelManager");
    EXPECT_EQ(level->CurrentLevel(), 0);
    EXPECT_TRUE(log_->Contains("below the first level", Log::Level::Warning));
}

// The damaged entry is reported and kept under a backup key, so the level can still be told later.
TEST_F(LevelManagerTest, ADamagedEntryReadsAsTheFirstLevelAndIsKeptAside) {
    auto& store = platform::PreferenceStore::Current();
    // Stored under the proper encrypted key, so the entry is found and the failure lies in reading
    // its value.
    store.SetString(SecurePrefs::enc().EncryptString("CurrentLevel"), "xxxx");
    auto* level = Make<LevelManager>("LevelManager");
    EXPECT_EQ(level->CurrentLevel(), 0);
    EXPECT_TRUE(log_->Contains("'CurrentLevel' cannot be read", Log::Level::Error));
    int backups = 0;
    // Backup keys are encrypted too, so each key is decrypted and tested for the prefix. An entry
    // counts only if it still holds the damaged text unchanged.
    for (const auto& storeKey : store.Keys())
        if (auto key = SecurePrefs::enc().DecryptString(storeKey);
            key && key->starts_with(SecurePrefs::BackupKeyPrefix("CurrentLevel")))
            backups += store.GetString(storeKey) == "xxxx";
    EXPECT_EQ(backups, 1);
}

TEST_F(LevelManagerTest, ProgressGoesToTheGaugeInAQuarterSecond) {
    auto* level = Make<LevelManager>("LevelManager");
    // Neither value can come from the call below, so both checks fail if the listener is never
    // run.
    float rate = -1, duration = -1;
    level->onUpdateProgress.Add([&](float r, float d) {
        rate = r;
        duration = d;
    });
    level->UpdateProgress(0.5f);
    EXPECT_EQ(rate, 0.5f);
    EXPECT_EQ(duration, 0.25f);
}
