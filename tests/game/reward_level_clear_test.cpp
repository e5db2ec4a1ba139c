// The level-clear screen in the game scene: the celebration, the payout of the level's coins, the
// five-fold claim after bonus levels, the chest key, the interstitial and the way to the next level.
#include "StageFixture.h"
#include "framework/manager/LevelManager.h"
#include "framework/manager/MoneyManager.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/GameSetup.h"
#include "game/reward/ChestKeyManager.h"
#include "game/reward/LevelClearPanel.h"
#include "game/reward/LevelClearPhrase.h"
#include "game/stage/GameServices.h"
#include "game/stage/ThisGameManager.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/EventSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/DummyAdMediation.h"
#include "sdk/storage/SecurePrefs.h"
#include "ui/text/CurrentCoinText.h"
#include "ui/text/RatingDialog.h"

namespace {

using Vornik::LevelManager;
using Vornik::MoneyManager;

// Frames of the performance (1/60 s each) from the panel's activation.
constexpr int kUntilPayOffShown = 61;
// 121 frames are 2.017 s, one frame past two seconds, by which time the plain payout has been
// banked.
constexpr int kUntilPlainPay = 121;
// 31 frames after the payout, at about 2.53 s, the next button is out. This holds for a level
// without a chest key; with one it comes later.
constexpr int kUntilPlainNext = 152;

// Each test loads the scene with Start, opens the panel with ClearLevel and steps to a point of
// the performance with Frames. It then compares the panel with the wallet, the stored preferences
// and the trace events. The accessors look their objects up on each call because going on to the
// next level loads the scene again, which would leave a kept pointer stale.
class LevelClearTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        GameSetup::Install(engine());
    }

    // The game scene at `level`, first stage live, `pending` coins earned in the level.
    void Start(int level = 0, int pending = 0) {
        // The level is stored before the load so that the scene comes up at it. The pending coins
        // are added afterwards and stay out of Balance() until a payout, which is why tests read
        // their starting balance after Start.
        LevelManager::StoreLevel(level);
        engine().LoadSceneNow("game");
        Frames(2);
        if (pending) MoneyManager::Instance()->EarnOnSilent(pending);
    }
    LevelClearPanel& panel() {
        auto* switcher = Vornik::PanelSwitcher::Instance();
        return *switcher->GetPanel<LevelClearPanel>(Vornik::PanelType::LevelClear);
    }
    MoneyManager& money() { return *MoneyManager::Instance(); }
    Vornik::CurrentCoinText& counter() { return *scene().FindObjectOfType<Vornik::CurrentCoinText>(true); }
    std::string PriceText() { return panel().payOff->priceText->CurrentText(); }
    void ClearLevel() { Vornik::GameManager::Instance()->LevelClear(); }
    // Rewarded videos play as the placeholder adverts; WatchRewardedVideo then plays the open one
    // to its end (true) or closes it at once (false).
    void RewardedVideosEnd(bool rewarded) {
        // Only notes how the video is to end. The outcome takes effect in WatchRewardedVideo, so
        // this has to come before the tap that opens the video.
        watchesToEnd_ = rewarded;
        StartVideos();
    }
    void WatchRewardedVideo() {
        FinishVideo(watchesToEnd_);
        // A failed ASSERT here leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_NE(Video(), nullptr);
        EXPECT_FALSE(Video()->overlay()->IsShown());
    }
    bool watchesToEnd_ = true;
    // Lists the requested keys in the order of the trace, which grows through the whole test. A
    // test that loops over cases must clear trace_ first or it will see the keys of earlier cases.
    std::vector<std::string> InterstitialKeys() const {
        std::vector<std::string> keys;
        for (auto& e : Events("ad_request"))
            if (e["kind"] == "interstitial") keys.push_back(e["key"]);
        return keys;
    }
    // A missing part counts as inactive. Only the part's own switch is read, so a part under an
    // inactive parent can still count as active.
    bool Active(Vornik::UiParts* parts) { return parts && parts->gameObject()->activeSelf(); }
};

TEST_F(LevelClearTest, ThePlainPayoutBanksTheLevelsCoinsAndTheNextButtonLeadsToTheNextLevel) {
    Start(0, 36);
    std::int64_t before = money().Balance();
    ClearLevel();
    EXPECT_TRUE(panel().IsActive());
    EXPECT_EQ(PriceText(), "+36");
    EXPECT_FALSE(Active(panel().nextButton.get()));
    EXPECT_FALSE(Active(panel().keyList.get()));
    EXPECT_EQ(panel().payOff->Alpha(), 0.0f);
    Frames(kUntilPayOffShown);
    EXPECT_EQ(panel().payOff->Alpha(), 1.0f);
    // The amount is already fully visible here, but nothing has been banked yet.
    EXPECT_EQ(money().Balance(), before);
    // The constants count from the panel's activation, so each step runs only the difference, here
    // 121 - 61 = 60 frames.
    Frames(kUntilPlainPay - kUntilPayOffShown);
    EXPECT_EQ(money().Balance(), before + 36);
    // The payout empties the pending earnings, so the same coins cannot be paid a second time.
    EXPECT_EQ(money().TotalEarnMoney(), 0);
    ASSERT_EQ(Events("payout").size(), 1u);
    EXPECT_EQ(Events("payout")[0]["coins"], 36);
    // The counter rolls up to the new balance while the coins fly to it.
    std::int64_t shown = std::stoll(counter().CurrentText());
    // Strictly between the two balances: the wallet jumps at once while the number on screen is
    // still rolling.
    EXPECT_GT(shown, before);
    EXPECT_LT(shown, before + 36);
    EXPECT_EQ(panel().payOff->coinEffect->spawner()->GetCountOfCurrentActivateObj(), PayOff::kCoinCount);
    EXPECT_FALSE(Active(panel().nextButton.get()));
    Frames(kUntilPlainNext - kUntilPlainPay);
    ASSERT_TRUE(Active(panel().nextButton.get()));
    Frames(30);
    EXPECT_EQ(counter().CurrentText(), std::to_string(before + 36));
    EXPECT_EQ(panel().payOff->coinEffect->ArrivedCount(), PayOff::kCoinCount);
    EXPECT_EQ(panel().payOff->coinEffect->spawner()->GetCountOfCurrentActivateObj(), 0);

    panel().OnTapNextButton();
    // If the second tap counted, the level would be 2 and the interstitial key would be listed
    // twice.
    panel().OnTapNextButton();  // a second tap changes nothing
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), 1);
    EXPECT_EQ(InterstitialKeys(), std::vector<std::string>{"LevelClear"});
    Frames(15);
    // One load comes from Start and the other from the next button. The wallet event after it
    // shows that the balance outlived the reload.
    ASSERT_EQ(Events("scene_loaded").size(), 2u);
    EXPECT_EQ(Events("scene_loaded")[1]["level"], 1);
    EXPECT_EQ(Events("wallet").back()["balance"], before + 36);
    EXPECT_TRUE(Events("error").empty());
}

TEST_F(LevelClearTest, NothingEarnedShowsPlusZeroAndStillBurstsButBanksNothing) {
    Start();
    std::int64_t before = money().Balance();
    int updates = 0;
    // Counts balance notices from here on. A payout of nothing must raise none, even though the
    // coins still fly.
    money().onUpdateAmountAction.Add([&](std::int64_t) { ++updates; });
    ClearLevel();
    EXPECT_EQ(PriceText(), "+0");
    Frames(kUntilPlainPay);
    EXPECT_EQ(panel().payOff->coinEffect->spawner()->GetCountOfCurrentActivateObj(), PayOff::kCoinCount);
    EXPECT_EQ(money().Balance(), before);
    EXPECT_EQ(updates, 0);
}

TEST_F(LevelClearTest, AClaimVideoPaysFiveTimesTheCoinsAndSkipsTheInterstitial) {
    struct Case {
        bool rewarded;
        int paid;
        std::vector<std::string> interstitials;
    };
    // 12 coins become 12 x 5 = 60 when the video is watched to its end. Closed early, it pays the
    // plain 12 and the interstitial is still due.
    for (const Case& c : {Case{true, 60, {}}, Case{false, 12, {"LevelClear"}}}) {
        SCOPED_TRACE(c.rewarded ? "rewarded" : "failed");
        trace_.clear();
        Start(0, 12);
        std::int64_t before = money().Balance();
        panel().SetShowClaimButton(true);
        RewardedVideosEnd(c.rewarded);
        ClearLevel();
        Frames(kUntilPayOffShown + 30);
        EXPECT_TRUE(Active(panel().claimButton.get()));
        EXPECT_FALSE(Active(panel().noThanksButton.get()));
        // The refusal appears later than the claim: it is absent at frame 91 and present at frame
        // 181.
        Frames(90);
        EXPECT_TRUE(Active(panel().noThanksButton.get()));
        // Frame 181 is well past the plain payout's 121, so with the claim on offer nothing is
        // paid until the player chooses.
        EXPECT_EQ(money().Balance(), before);

        // A multiplier taken from the argument would pay 24 instead of 60.
        panel().OnTapClaimButton(2);  // five-fold whatever the button passes
        WatchRewardedVideo();
        EXPECT_EQ(money().Balance(), before + c.paid);
        EXPECT_EQ(PriceText(), "+" + std::to_string(c.paid));
        EXPECT_EQ(panel().ShowInterstitial(), !c.rewarded);
        EXPECT_FALSE(Active(panel().claimButton.get()));
        EXPECT_FALSE(Active(panel().noThanksButton.get()));
        // The way out is still hidden 55 frames after the video and must be there at 65.
        Frames(55);
        EXPECT_FALSE(Active(panel().nextButton.get()));
        Frames(10);
        ASSERT_TRUE(Active(panel().nextButton.get()));
        panel().OnTapNextButton();
        EXPECT_EQ(InterstitialKeys(), c.interstitials);
        Frames(15);
        EXPECT_EQ(Events("scene_loaded").size(), 2u);
    }
}

TEST_F(LevelClearTest, NoThanksPaysThePlainAmountAndOffersTheWayOut) {
    Start(0, 12);
    std::int64_t before = money().Balance();
    panel().SetShowClaimButton(true);
    ClearLevel();
    Frames(kUntilPayOffShown + 120);
    panel().OnTapNoThanksButton();
    EXPECT_EQ(money().Balance(), before + 12);
    EXPECT_EQ(PriceText(), "+12");
    // No frame runs between the refusal and this check, so the next button comes at once, unlike
    // after a claim.
    EXPECT_TRUE(Active(panel().nextButton.get()));
    EXPECT_FALSE(Active(panel().claimButton.get()));
}

TEST_F(LevelClearTest, TheLevelNumberRisesOnlyAfterNormalLevelsAndStopsAt998) {
    struct Case {
        int level;
        bool bonus;
        int after;
    };
    // 997 rises to 998, 998 stays where it is, and a bonus level leaves 3 at 3.
    for (const Case& c :
         {Case{0, false, 1}, Case{997, false, 998}, Case{998, false, 998}, Case{3, true, 3}}) {
        SCOPED_TRACE(c.level);
        // Written for normal levels too, so that a flag stored earlier cannot turn the case into a
        // bonus level.
        Mabble::SecurePrefs::SaveEncryptedBool(ThisStageManager::IsBonusStageKey, c.bonus);
        Start(c.level);
        ASSERT_EQ(ThisStageManager::Get()->MyLevelType(), c.bonus ? LevelType::Bonus : LevelType::Normal);
        panel().LevelUp();
        EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), c.after);
        // The default of -1 is no real level, so a key that was never written cannot pass for
        // level 0.
        EXPECT_EQ(Mabble::SecurePrefs::LoadEncryptedInt(LevelManager::Key, -1), c.after);
    }
}

// The coins are stored together with where the level leads, so a run that ends on the screen after
// the payout resumes at the next level rather than playing this one for its coins again. The
// number on screen and the in-memory level stay this level's until the player goes on.
TEST_F(LevelClearTest, ThePayoutStoresTheNextLevelAndTheKeyWithTheCoins) {
    struct Case {
        int level;
        bool key;
        int storedAfterPay;
    };
    // The middle case earns a key, and the last one sits at the top level, where the stored level
    // has nowhere to rise.
    for (const Case& c : {Case{0, false, 1}, Case{4, true, 5}, Case{998, false, 998}}) {
        SCOPED_TRACE(c.level);
        // One key in store makes the earned one the second, short of the third that opens the
        // chest room, so the next button leads to a level in every case.
        Mabble::SecurePrefs::SaveEncryptedInt(ChestKeyManager::ChestKeyCountKey, 1);
        Start(c.level, 20);
        std::int64_t before = money().Balance();
        if (c.key) ThisStageManager::Get()->GetChestKey();
        ClearLevel();
        Frames(kUntilPlainPay + 1);
        ASSERT_EQ(money().Balance(), before + 20);
        // Storing the values is not enough: they must also have been flushed, or a run that ends
        // here would lose them.
        EXPECT_FALSE(platform::PreferenceStore::Current().HasUnflushedChanges());
        EXPECT_EQ(Mabble::SecurePrefs::LoadEncryptedInt(LevelManager::Key, -1), c.storedAfterPay);
        EXPECT_EQ(ChestKeyManager::Instance()->GetCurrentKeyCount(), c.key ? 2 : 1);
        // The stored level has moved on while the one in memory has not. For the first case they
        // are 1 and 0.
        EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), c.level);
        if (c.key) {
            EXPECT_EQ(panel().keyList->KeyCount(), 1);  // the key row fills a moment later
        }
        Frames(60);
        panel().OnTapNextButton();
        // The tap brings the level in memory up to the stored one without raising it again: level
        // 0 ends at 1, not 2. The key likewise stays counted once.
        EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), c.storedAfterPay);
        EXPECT_EQ(Mabble::SecurePrefs::LoadEncryptedInt(LevelManager::Key, -1), c.storedAfterPay);
        EXPECT_EQ(ChestKeyManager::Instance()->GetCurrentKeyCount(), c.key ? 2 : 1);
        Frames(20);
    }
}

TEST_F(LevelClearTest, TwoRetriesInTheLevelAskForTheRetryInterstitial) {
    for (int retries : {0, 1, 2}) {
        SCOPED_TRACE(retries);
        trace_.clear();
        Start();
        for (int i = 0; i < retries; ++i) {
            ThisStageManager::Get()->Retry();
            // Gives each retry half a second before the next is asked for; the ASSERT below then
            // confirms that every one was counted.
            Frames(30);
        }
        ASSERT_EQ(ThisStageManager::Get()->TotalRetryCount(), retries);
        panel().ShowAds();
        // Only the latest request is compared, so any interstitial asked for earlier in the level
        // does not matter. Two retries are enough to change the key.
        EXPECT_EQ(InterstitialKeys().back(), retries >= 2 ? "LevelClearWithRetry" : "LevelClear");
        Frames(15);
    }
}

TEST_F(LevelClearTest, AChestKeyOfTheLevelIsStoredAndTheThirdLeadsToTheChestRoom) {
    struct Case {
        int storedKeys;
        int after;
        bool chestRoom;
    };
    // Stored keys plus the one earned: 0 + 1 = 1 goes on to the next level, 2 + 1 = 3 opens the
    // chest room, and 3 stays at 3 and opens it as well.
    for (const Case& c : {Case{0, 1, false}, Case{2, 3, true}, Case{3, 3, true}}) {
        SCOPED_TRACE(c.storedKeys);
        trace_.clear();
        Mabble::SecurePrefs::SaveEncryptedInt(ChestKeyManager::ChestKeyCountKey, c.storedKeys);
        Start(0, 8);
        std::int64_t before = money().Balance();
        ThisStageManager::Get()->GetChestKey();
        ClearLevel();
        Frames(kUntilPayOffShown + 5);
        EXPECT_TRUE(Active(panel().keyList.get()));
        // At frame 66 the row still shows the keys held before this level; by frame 141 it has
        // taken in the new one.
        EXPECT_EQ(panel().keyList->KeyCount(), c.storedKeys);
        Frames(60);
        EXPECT_EQ(money().Balance(), before + 8);
        Frames(15);
        EXPECT_EQ(panel().keyList->KeyCount(), c.after);
        EXPECT_EQ(ChestKeyManager::Instance()->GetCurrentKeyCount(), c.after);
        // The key pushes the next button back. At frame 141 it is hidden, and it is checked again
        // at frame 187 instead of the plain 152.
        EXPECT_FALSE(Active(panel().nextButton.get()));
        Frames(46);
        ASSERT_TRUE(Active(panel().nextButton.get()));
        panel().OnTapNextButton();
        EXPECT_EQ(InterstitialKeys(), std::vector<std::string>{"LevelClear"});
        Frames(20);
        auto* chestRoom = Vornik::PanelSwitcher::Instance()->GetPanel(Vornik::PanelType::ChestRoom);
        EXPECT_EQ(chestRoom->IsActive(), c.chestRoom);
        // The chest room opens inside the scene already loaded, so only Start's load is counted.
        // The next level is stored either way.
        EXPECT_EQ(Events("scene_loaded").size(), c.chestRoom ? 1u : 2u);
        EXPECT_EQ(Mabble::SecurePrefs::LoadEncryptedInt(LevelManager::Key, -1), 1);
    }
}

TEST_F(LevelClearTest, TheRatingDialogOpensOnlyAfterLevelIndexOneInThePlainBranchAndAStarAnswersIt) {
    // The game's touch path: the UI's event system reads the input.
    auto* input = engine().GetOrAddModule<platform::Input>();
    engine().GetOrAddModule<platform::ui::EventSystem>();
    // Level 1 is the only index that opens the dialog; 0 and 2 guard both sides of it.
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        Start(level, 4);
        ClearLevel();
        Frames(kUntilPlainNext);
        auto* dialog = scene().FindObjectOfType<Vornik::RatingDialog>(true);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->IsOpen(), level == 1);
        EXPECT_EQ(dialog->gameObject()->activeInHierarchy(), level == 1);
        if (level != 1) continue;
        // A tap on the fourth star answers it and closes it; the level-clear screen stays.
        glm::vec2 corners[4];
        dialog->stars[3]->rectTransform()->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the star.
        glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        // Press and release are fed in separate frames so that the event system sees a press first
        // and then its end.
        input->Feed(platform::TouchPhase::Began, centre);
        Frames(1);
        input->Feed(platform::TouchPhase::Ended, centre);
        Frames(15);
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_FALSE(dialog->gameObject()->activeInHierarchy());
        EXPECT_EQ(dialog->Rating(), 4);
        auto answers = Events("rating");
        // The trace is not cleared between levels, so exactly two events also shows that level 0
        // logged none.
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0]["action"], "shown");
        EXPECT_EQ(answers[1]["action"], "rated");
        EXPECT_EQ(answers[1]["stars"], 4);
        EXPECT_TRUE(panel().IsActive());
    }
    // The same level index that opened the dialog above, now with the claim on offer, must not
    // open it, even 60 frames after the plain next button's time.
    Start(1, 4);
    panel().SetShowClaimButton(true);
    ClearLevel();
    Frames(kUntilPlainNext + 60);
    EXPECT_FALSE(scene().FindObjectOfType<Vornik::RatingDialog>(true)->IsOpen());
}

TEST_F(LevelClearTest, TheGarageButtonStoresTheGarageFlagAndReloads) {
    struct Case {
        bool skipInterstitial;
        std::vector<std::string> interstitials;
    };
    for (const Case& c : {Case{false, {"ChangeBall"}}, Case{true, {}}}) {
        trace_.clear();
        Start(0, 5);
        ClearLevel();
        Frames(kUntilPlainNext);
        // The skip has to be set before the tap, since the tap is what asks for the interstitial.
        if (c.skipInterstitial) panel().SkipInterstitial();
        panel().OnTapTransSkin();
        EXPECT_EQ(InterstitialKeys(), c.interstitials);
        // The default is the opposite of the expected value, so only a flag really stored can
        // pass. The check after the reload does the same the other way round, which shows that the
        // new scene uses the flag once and clears it.
        EXPECT_TRUE(Mabble::SecurePrefs::LoadEncryptedBool(ThisGameManager::showGarageKey, false));
        EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), 1);
        Frames(15);
        EXPECT_EQ(Events("scene_loaded").size(), 2u);
        Frames(2);
        EXPECT_FALSE(Mabble::SecurePrefs::LoadEncryptedBool(ThisGameManager::showGarageKey, true));
        Mabble::SecurePrefs::SaveEncryptedInt(LevelManager::Key, 0);
    }
}

TEST_F(LevelClearTest, ALuckyBoxVideoLeadsToTheBoxRoomAndAFailedOneLeavesThePanel) {
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded);
        Start();
        RewardedVideosEnd(rewarded);
        ClearLevel();
        // Tapped without running a frame of the performance, so the box offer does not depend on
        // the payout having been shown.
        panel().OnTapOpenBoxButton();
        WatchRewardedVideo();
        auto* boxRoom = Vornik::PanelSwitcher::Instance()->GetPanel(Vornik::PanelType::BoxRoom);
        EXPECT_EQ(boxRoom->IsActive(), rewarded);
        EXPECT_EQ(panel().IsActive(), !rewarded);
        // The level rises only when the video was watched to its end; after a failed one the
        // player is still on this screen at level 0.
        EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), rewarded ? 1 : 0);
    }
}

TEST_F(LevelClearTest, TheCaptionNamesTheLevelAsThePlayerCountsIt) {
    Start(4);
    ClearLevel();
    auto* phrase = scene().FindObjectOfType<LevelClearPhrase>(true);
    // Levels are counted from zero inside the game, so index 4 reads as level 5.
    EXPECT_EQ(phrase->CurrentText(), "Level 5\nPassed!");
}

}  // namespace
