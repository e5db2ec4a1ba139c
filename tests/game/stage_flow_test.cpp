// The stage flow of a level: the level entry, stage ids, the change of stage with its timings,
// retries, the bonus schedule and its stored keys.
#include <unistd.h>

#include <vector>

#include "StageFixture.h"
#include "game/stage/GameServices.h"
#include "game/stage/LevelTable.h"
#include "game/stage/Stage.h"
#include "game/stage/RemainBallIconList.h"
#include "game/stage/StageIconList.h"
#include "game/stage/StageSlider.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Template.h"
#include "sdk/ads/AdManager.h"
#include "sdk/analytics/StageScoreManager.h"

using Mabble::StageScoreManager;

// Follows a level from the choice of its table entry through stage builds, clears, retries and
// skips to the scheduling of a bonus level. Tests store progress first, then build the scene,
// which reads it, and then act on the current stage or the manager. Results are read from traced
// events, whose frame numbers give the timings, and from the calls recorded by the score managers.
// Interstitials are due unless a test holds them off, and one that is due delays the next stage.
TEST(LevelTableTest, LevelsPastTheEndCycleWithoutTheFirstEntry) {
    LevelTable table;
    // Each id equals its index, so the id that comes back tells which entry was chosen.
    for (int i = 0; i < 30; ++i) table.levelInfoList.emplace_back(i, 1);
    struct Case {
        int level, entry;
    };
    // With 30 entries, levels 0 to 29 use their own. Later ones cycle through the 29 entries after
    // the first, at level % 29 + 1: 30 gives 2, 58 gives 1, 59 gives 2 and 87 gives 1.
    for (Case c : {Case{0, 0}, Case{29, 29}, Case{30, 2}, Case{58, 1}, Case{59, 2}, Case{87, 1}})
        EXPECT_EQ(ThisStageManager::ChooseLevelInfo(table, c.level).id, c.entry) << "level " << c.level;
}

// Levels past the end cycle through the entries after the first, and a table with one level would
// have none to cycle through.
TEST_F(StageTest, ATableWithOneLevelIsRefusedWhenLoaded) {
    std::string stage = WriteStageTemplate("one_stage", {"pin"});
    std::string table = WriteLevelTable("one_level", "Normal", 1, 1, stage);
    EXPECT_THROW(platform::Resources::Load<LevelTable>(table), platform::LoadError);
}

// A table names its stages by path; a missing one (an empty path, a folder or a file outside the
// assets too) fails the table, naming the table and the entry.
TEST_F(StageTest, ATableNamingAMissingStageIsRefusedNamingTheEntry) {
    for (std::string stage : {"stages/no_such_stage.json", "", "stages", "/etc/passwd", "../CMakeCache.txt"}) {
        std::string missing = WriteLevelTable("missing_table", "Normal", 2, 1, stage);
        // Every pass writes the table under the same name, so a copy kept from an earlier pass has
        // to be dropped for the new text to be read.
        platform::Resources::Forget(missing);
        try {
            platform::Resources::Load<LevelTable>(missing);
            // Does not end the test, so the remaining paths are still tried.
            ADD_FAILURE() << "a table naming '" << stage << "' loaded";
        } catch (const platform::LoadError& e) {
            EXPECT_EQ(e.file(), missing);
            EXPECT_NE(std::string(e.what()).find("levelInfoList[0].stageList[0]: no stage template '" + stage + "'"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(StageTest, TheFirstStageIsBuiltLiveAtTheOriginWithTheLevelsFirstId) {
    GameServices::SaveInt("CurrentLevel", 3);
    BuildDefaultScene();
    Frames(1);
    ASSERT_EQ(Events("stage_built").size(), 1u);
    // Ids run on from level to level, four to each, so level 3 starts at 3 * 4 = 12.
    EXPECT_EQ(Events("stage_built")[0]["stage_id"], 12);
    EXPECT_EQ(Events("stage_built")[0]["index"], 0);
    EXPECT_EQ(Events("stage_live")[0]["stage_id"], 12);
    EXPECT_EQ(current().transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(current().RemainTargetCount(), 2);
    EXPECT_EQ(manager().MyStageSlider()->distance, 20);
    // Checked before the delay is over: going live does not report the start by itself.
    EXPECT_TRUE(StageScoreManager::Default().Calls().empty());
    Frames(12);  // the start is reported 0.2 s later
    EXPECT_EQ(StageScoreManager::Default().Calls(), (std::vector<std::string>{"start 12"}));
}

TEST_F(StageTest, ClearWaitsThenSlidesAndHandsOverAtEightyFivePercent) {
    BuildDefaultScene();
    // Without this the clear would first wait half a second for an advert, and the frame counts
    // below would all shift.
    NoInterstitialsDue();
    Frames(1);
    StageSlider* slider = manager().MyStageSlider();
    ClearCurrentStage();
    // Not due: the next stage is built at once, to the right, not live yet.
    ASSERT_EQ(Events("stage_built").size(), 2u);
    EXPECT_EQ(manager().NextStage()->transform().position(), glm::vec3(20, 0, 0));
    // Retry stays barred from the clear until the next stage is live, through both the wait and
    // the slide.
    EXPECT_FALSE(manager().CanRetry());
    long built = FrameOf("stage_built", 1);
    // 0.75 s (45 frames) before the slider moves.
    Frames(44);
    EXPECT_EQ(slider->transform().position().x, 0.0f);
    Frames(2);
    EXPECT_GT(slider->transform().position().x, 0.0f);
    // The new stage takes over 0.85 s into the 1 s slide, with the next id.
    RunUntilLive();
    long live = FrameOf("stage_live", 1);
    EXPECT_EQ(live - built, 96);  // 45 + 51 frames of 1/60 s
    EXPECT_EQ(Events("stage_live")[1]["stage_id"], 1);
    EXPECT_LT(slider->transform().position().x, 20.0f);  // still finishing its last 15 %
    EXPECT_TRUE(manager().CanRetry());
    EXPECT_EQ(manager().StageId(), 1);
    // The last 15 % of the slide takes 0.15 s, or 9 frames; 12 cover it with some to spare.
    Frames(12);
    EXPECT_FLOAT_EQ(slider->transform().position().x, 20.0f);
    EXPECT_EQ(slider->GetCurrentStagePos(), glm::vec3(20, 0, 0));
    EXPECT_EQ(manager().CurrentStage()->MyId(), 1);
}

TEST_F(StageTest, ADueInterstitialIsAskedForHalfASecondAfterTheClear) {
    BuildDefaultScene();
    Frames(1);
    ClearCurrentStage();
    long cleared = FrameOf("stage_clear");
    EXPECT_TRUE(Events("ad_request").empty());
    // The request is due 30 frames after the clear, and one more makes sure it has been traced.
    Frames(31);
    ASSERT_EQ(Events("ad_request").size(), 1u);
    EXPECT_EQ(Events("ad_request")[0]["key"], "StageClear");
    EXPECT_EQ(FrameOf("ad_request") - cleared, 30);
    // The advert cannot be shown here; its failure carries the flow on.
    EXPECT_EQ(Events("ad_result")[0]["ok"], false);
    // The failed advert costs no extra time: the next stage is built in the same frame as the
    // request.
    EXPECT_EQ(FrameOf("stage_built", 1), FrameOf("ad_request"));
}

TEST_F(StageTest, ClearIsReportedOnceWhenPinsFallTogether) {
    std::string stage = WriteStageTemplate("three_pins", {"pin", "pin", "pin"});
    // Two stages to a level, so that the clear has a next stage to build, and a doubled clear
    // would show up as a third build.
    BuildScene(WriteLevelTable("three_normal", "Normal", 2, 2, stage),
               WriteLevelTable("three_bonus", "Bonus", 2, 1, stage));
    Frames(1);
    Stage& s = current();
    s.OnKnock(1);
    s.OnKnock(1);  // two pins in the same step
    EXPECT_TRUE(Events("stage_clear").empty());
    s.OnKnock(1);
    s.OnKnock(1);  // a late knock changes nothing
    ASSERT_EQ(Events("stage_clear").size(), 1u);
    // Every knock is traced, the late one too; it is the clear that must come once. The third
    // knock, at index 2, is the one that reaches 0.
    EXPECT_EQ(Events("knock").size(), 4u);
    EXPECT_EQ(Events("knock")[2]["remaining"], 0);
    EXPECT_EQ(StageScoreManager::Default().Calls().back(), "success 0");
    // One clear, one next stage: the late knocks build nothing more.
    Frames(60);
    EXPECT_EQ(Events("stage_built").size(), 2u);
}

TEST_F(StageTest, DebugClearOnAClearedStageDoesNothingFurther) {
    BuildDefaultScene();
    Frames(1);
    // Far more than the two targets left, so the stage has to clear on a knock that overshoots.
    current().OnKnock(100);
    current().OnKnock(100);
    EXPECT_EQ(Events("stage_clear").size(), 1u);
}

TEST_F(StageTest, RetryDuringASlideIsIgnored) {
    BuildDefaultScene();
    NoInterstitialsDue();
    // One frame to start and 12 for the delayed start report, so that report cannot arrive after
    // the clear and become the last call.
    Frames(13);
    ClearCurrentStage();
    // The slide starts at frame 45 and the next stage goes live at 96, so frame 50 falls in
    // between.
    Frames(50);  // sliding
    manager().Retry();
    EXPECT_TRUE(Events("retry").empty());
    // An accepted retry would have added a fail after the success.
    EXPECT_EQ(StageScoreManager::Default().Calls().back(), "success 0");
    RunUntilLive();
    manager().Retry();
    EXPECT_EQ(Events("retry").size(), 1u);
}

TEST_F(StageTest, RetryRebuildsTheStageInPlaceAndTheSecondOffersTheSkip) {
    BuildDefaultScene();
    NoInterstitialsDue();
    Frames(13);
    // The reference empties once the stage is destroyed, so it can show that the old copy is
    // really gone. The new stage is compared with it before the frame that completes this.
    platform::Ref<Stage> first(&current());
    // Leaves one target, so the count of 2 after the retry can only come from a fresh copy.
    current().OnKnock(1);
    manager().Retry();
    EXPECT_EQ(Events("retry").size(), 1u);
    EXPECT_FALSE(SkipOffered());
    EXPECT_EQ(current().RemainTargetCount(), 2);  // a fresh copy
    EXPECT_NE(&current(), first.get());
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(current().MyId(), 0);
    manager().Retry();
    // The second retry swaps the offers: the skip appears and the retry goes.
    EXPECT_TRUE(SkipOffered());
    EXPECT_FALSE(RetryOffered());
    EXPECT_EQ(manager().RetryCount(), 2);
    EXPECT_TRUE(manager().UsedRetry());
    Frames(1);
    // Each retry reports a fail for the attempt given up and then a new start. That start comes
    // within a frame, without the 0.2 s delay of the level's first one.
    EXPECT_EQ(StageScoreManager::Default().Calls(),
              (std::vector<std::string>{"start 0", "fail 0", "start 0", "fail 0", "start 0"}));
    // After two retries the clear asks for the interstitial of levels with retries.
    Mabble::AdManager::Instance().Reset();
    ClearCurrentStage();
    Frames(31);
    ASSERT_FALSE(Events("ad_request").empty());
    EXPECT_EQ(Events("ad_request").back()["key"], "StageClearWithRetry");
}

TEST_F(StageTest, RetryAsksForTheRetryInterstitialAndGoesOnWhenItCannotShow) {
    BuildDefaultScene();
    Frames(1);
    manager().Retry();
    ASSERT_EQ(Events("ad_request").size(), 1u);
    EXPECT_EQ(Events("ad_request")[0]["key"], "Retry");
    // No frame has run since the retry: the request, its failure and the rebuild all happen within
    // the call.
    EXPECT_EQ(Events("stage_built").size(), 2u);
}

namespace {
// Plays every stage of the level in play to its clear.
void PlayLevel(StageTest&, std::function<void()> clear, std::function<void()> wait, int stages) {
    for (int i = 0; i < stages; ++i) {
        clear();
        // The last clear ends the level, so there is no next stage to wait for.
        if (i + 1 < stages) wait();
    }
}
}  // namespace

TEST_F(StageTest, AFourStageLevelAtNumberTwoEndsOnIdElevenAndSchedulesABonusLevel) {
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        // gtest has already set the fixture up once, so each pass tears that down and starts
        // afresh. The last SetUp is matched by gtest's own TearDown.
        TearDown();
        SetUp();
        GameServices::SaveInt("CurrentLevel", level);
        BuildDefaultScene(4);
        NoInterstitialsDue();
        Frames(1);
        PlayLevel(
            *this, [&] { ClearCurrentStage(); }, [&] { RunUntilLive(); }, 4);
        ASSERT_EQ(Events("level_clear").size(), 1u);
        int lastId = Events("stage_clear").back()["stage_id"];
        // The last id is level * 4 + 3: 11 for level 2 and 15 for level 3. The bonus level is
        // scheduled after the first of these and not after the second.
        EXPECT_EQ(lastId, level == 2 ? 11 : 15);
        EXPECT_EQ(GameServices::LoadBool(ThisStageManager::IsBonusStageKey, false), level == 2);
        auto* icons = scene().FindObjectOfType<StageIconList>();
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(icons->IsFilled(k)) << k;
    }
}

TEST_F(StageTest, ABonusLevelStoresItsCounterAndClearsTheFlagBeforeItIsPlayed) {
    GameServices::SaveBool(ThisStageManager::IsBonusStageKey, true);
    BuildDefaultScene();
    Frames(1);
    EXPECT_EQ(manager().MyLevelType(), LevelType::Bonus);
    EXPECT_EQ(Events("stage_built")[0]["template"], "stages/test/bonus0.json");
    EXPECT_EQ(Events("stage_built")[0]["stage_id"], 0);
    // The fallback is the opposite of what is expected, so a missing key fails the check. The
    // counter's fallback of -1 works the same way.
    EXPECT_FALSE(GameServices::LoadBool(ThisStageManager::IsBonusStageKey, true));
    EXPECT_EQ(GameServices::LoadInt(ThisStageManager::BonusStageIdKey, -1), 1);
    Frames(12);
    // Bonus stages report to their own score manager and leave the default one untouched.
    EXPECT_EQ(StageScoreManager::BonusStage().Calls(), (std::vector<std::string>{"start 0"}));
    EXPECT_TRUE(StageScoreManager::Default().Calls().empty());
    // Clearing the bonus level does not schedule another one.
    ClearCurrentStage();
    // A bonus level has one stage, so a single clear ends the level.
    EXPECT_EQ(Events("level_clear").size(), 1u);
    EXPECT_FALSE(GameServices::LoadBool(ThisStageManager::IsBonusStageKey, false));
}

TEST_F(StageTest, SkippingAMiddleStageSpawnsTheNextWithoutTheInterstitialWait) {
    BuildDefaultScene();
    Frames(1);
    current().SkipStage();
    ASSERT_EQ(Events("stage_clear").size(), 1u);
    EXPECT_EQ(Events("stage_clear")[0]["skipped"], true);
    // Adverts are not held off here, yet the next stage is already built with no frame run and
    // none was requested.
    EXPECT_EQ(Events("stage_built").size(), 2u);
    EXPECT_TRUE(Events("ad_request").empty());
}
