// The game's interstitial keys and their show conditions, on clocks the test moves.
#include <gtest/gtest.h>

#include "game/reward/VornikAdManager.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/IntervalConditions.h"
#include "sdk/storage/UserDataManager.h"
#include "support/PrefsFolder.h"

using Mabble::AdManager;
using Mabble::LocalDateTime;
using Mabble::UserDataManager;

namespace {

// Two clocks drive the conditions: a date shared by the user data and the ad manager, and the
// seconds since the game was opened. Wait moves both together.
class AdKeysTest : public PrefsFolderTest {
  protected:
    void SetUp() override {
        UserDataManager::ReleaseInstance();
        AdManager::Instance().Reset();
        // Starting at the first login date makes the install zero seconds old, so Wait(44) and
        // Wait(45) fall exactly where they say.
        clock_ = UserDataManager::Instance().data().FirstLoginDate();
        UserDataManager::Instance().now = [this] { return clock_; };
        AdManager::Instance().now = [this] { return clock_; };
        Mabble::IntervalFromOpenCondition::secondsSinceOpen = [this] { return opened_; };
        // What the scene's ad-key owner does when it is created.
        VornikAdManager().Init();
    }
    void TearDown() override {
        AdManager::Instance().Reset();
        UserDataManager::ReleaseInstance();
        // The hook is static and its lambda holds this fixture, so left in place it would outlive
        // the object it reads.
        Mabble::IntervalFromOpenCondition::secondsSinceOpen = nullptr;
    }
    void Wait(int seconds) {
        clock_ = LocalDateTime(clock_.time() + std::chrono::seconds(seconds));
        opened_ += seconds;
    }
    void Play(int games) { UserDataManager::Instance().IncrementGamePlayCount(games); }
    bool Shows(const char* key) { return AdManager::Instance().ShouldShowAd(key); }
    LocalDateTime clock_;
    double opened_ = 0.0;
};

const char* const kInterstitialKeys[] = {"LevelClear", "StageClear", "ChangeBall", "LevelClearWithRetry",
                                         "StageClearWithRetry", "ChangeBallWithRetry", "Retry"};

// Twenty plays are more than any play limit in the next test, so only time can be holding the keys
// back. 44 s is refused and 45 s allowed.
TEST_F(AdKeysTest, NoInterstitialInTheFirst45SecondsOfAnInstallWhateverThePlays) {
    Play(20);
    Wait(44);
    for (const char* key : kInterstitialKeys) EXPECT_FALSE(Shows(key)) << key;
    Wait(1);
    for (const char* key : kInterstitialKeys) EXPECT_TRUE(Shows(key)) << key;
    // Rewarded keys have no condition of their own.
    EXPECT_TRUE(Shows("SkipStage"));
    EXPECT_TRUE(Shows("ClaimCoin"));
}

TEST_F(AdKeysTest, PlaysSinceTheLastInterstitialAllowTheNextOneBeforeThirtySeconds) {
    Wait(60);
    // The total passed in is the baseline from which later plays are counted. The 60 s wait before
    // it has already put the 45 s rule out of the way.
    AdManager::Instance().NoteInterstitialClosed(UserDataManager::Instance().GetTotalGames());
    struct Case {
        int plays;
        bool plain, withRetry, retry;
    };
    // The plays in the cases are running totals, so each pass adds only the difference: 4, 1, 2,
    // 1, 1. No time passes in the loop, which leaves the plays alone to decide.
    int played = 0;
    for (const Case& c : {Case{4, false, false, false}, Case{5, true, false, false}, Case{7, true, true, false},
                          Case{8, true, true, false}, Case{9, true, true, true}}) {
        SCOPED_TRACE(c.plays);
        Play(c.plays - played);
        played = c.plays;
        EXPECT_EQ(Shows("LevelClear"), c.plain);
        EXPECT_EQ(Shows("StageClear"), c.plain);
        EXPECT_EQ(Shows("ChangeBallWithRetry"), c.withRetry);
        EXPECT_EQ(Shows("Retry"), c.retry);
    }
    // Thirty seconds after the last one, plays no longer matter.
    AdManager::Instance().NoteInterstitialClosed(UserDataManager::Instance().GetTotalGames());
    // The new baseline sets the plays back to none. Retry is the key that needed the most plays,
    // and it still opens at 29 + 1 = 30 s.
    Wait(29);
    EXPECT_FALSE(Shows("Retry"));
    Wait(1);
    EXPECT_TRUE(Shows("Retry"));
}

}  // namespace
