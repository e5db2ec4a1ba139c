// Stage records per hundred stages, the progress markers, the game count in the user data and the
// stage funnel sent to analytics.
#include <gtest/gtest.h>

#include "platform/core/Trace.h"
#include "platform/services/AnalyticsBackends.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/StageScoreManager.h"
#include "sdk/storage/KeyValueStore.h"
#include "sdk/storage/KeyValueStoreRepository.h"
#include "sdk/storage/UserDataManager.h"
#include "sdk/storage/ObjectStorage.h"
#include "support/PrefsFolder.h"

using namespace Mabble;
using nlohmann::json;

namespace {

// Fixture that records analytics events as text, the name followed by its parameters, so a test
// can compare the whole funnel in order. It listens to the trace, which sees an event whether or
// not a service takes it.
class StageScoreTest : public PrefsFolderTest {
  protected:
    void SetUp() override {
        Forget();
        platform::Trace::SetListener([this](const json& line) {
            // The json type keeps object members sorted by name, so the dumped text is stable:
            // "failure_count" comes before "level_name" whatever order the sender used.
            if (line["event"] == "analytics") events_.push_back(line["name"].get<std::string>() + " " + line["params"].dump());
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture and must go before the fixture is
        // destroyed.
        platform::Trace::SetListener(nullptr);
        Forget();
    }
    // Drops what is held in memory but leaves the saved files alone, so calling it within a test
    // acts like a restart of the app.
    static void Forget() {
        KeyValueStore::Repo().Clear();
        UserDataManager::ReleaseInstance();
        AnalyticsManager::ResetInstance();
        platform::ResetAnalyticsServices();
    }
    std::vector<std::string> events_;
};

TEST_F(StageScoreTest, AFailureThenAClearIsOneFailureBeforeTheFirstClear) {
    StageScoreManager m("Normal");
    m.StartStage(5);
    m.Fail(5);
    m.StartStage(5);
    EXPECT_FALSE(m.Success(5, 0, 0));  // 0 is no better than 0
    auto r = m.GetScoreSet(5);
    ASSERT_TRUE(r);
    // A play is counted when a game ends, by failure or by clear, so these two games give 2.
    EXPECT_EQ(r->playCount, 2);
    EXPECT_EQ(r->clearCount, 1);
    // Ending a game takes back the mark set by StartStage().
    EXPECT_FALSE(r->isStartStageCalled);
    // The first start and the first clear each add an extra event ahead of the regular one. The
    // second start therefore sends only "stage_start", and the single earlier failure is reported
    // with the first clear. Stage numbers are padded to six digits.
    EXPECT_EQ(events_, (std::vector<std::string>{
                           R"(stage_first_start {"level_name":"Normal:000005"})",
                           R"(stage_start {"level_name":"Normal:000005"})",
                           R"(stage_end {"level_name":"Normal:000005","success":false})",
                           R"(stage_start {"level_name":"Normal:000005"})",
                           R"(stage_first_end {"failure_count":1,"level_name":"Normal:000005"})",
                           R"(stage_end {"level_name":"Normal:000005","success":true})",
                           R"(post_score {"continue_count":0,"level_name":"Normal:000005","score":0})",
                       }));
    // Only the attribution service's key event reaches it.
    auto& calls = platform::AttributionService::Instance().calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["name"], "stage_first_end");
    EXPECT_EQ(calls[0]["value"], "Normal:000005");
}

TEST_F(StageScoreTest, AClearWithoutAStartIsAFirstRecordAndNoBest) {
    StageScoreManager m("Normal");
    // The first clear has no earlier score to beat, so it returns false although 100 is stored as
    // the best score.
    EXPECT_FALSE(m.Success(7, 100, 0));
    EXPECT_EQ(m.GetScoreSet(7)->playCount, 1);
    EXPECT_EQ(m.GetBestScore(7, -1), 100);
    // The second argument is what comes back for a stage without a record.
    EXPECT_EQ(m.GetBestScore(8, -1), -1);
    EXPECT_FALSE(m.HasScoreSet(8));
    EXPECT_EQ(events_.front(), R"(stage_first_end {"failure_count":0,"level_name":"Normal:000007"})");
    EXPECT_TRUE(m.Success(7, 150, 2));
    auto r = *m.GetScoreSet(7);
    EXPECT_EQ(r.playCount, 2);
    EXPECT_EQ(r.totalScore, 250);
    EXPECT_EQ(r.totalContinueCount, 2);
    // The average is taken over both clears: (100 + 150) / 2 = 125.
    EXPECT_DOUBLE_EQ(r.AverageScore(), 125.0);
    EXPECT_EQ(UserDataManager::Instance().GetTotalContinues(), 2);
    // The first record is no best either when lower scores win.
    EXPECT_FALSE(StageScoreManagers::CreateLowerIsBetter("Time").Success(7, 100, 0));
}

TEST_F(StageScoreTest, TheTenthGameIsReportedOnce) {
    StageScoreManager m("Normal");
    // Even rounds clear and odd rounds fail. The tenth game is i = 9, a failure, which shows that
    // failures count towards the ten as well.
    for (int i = 0; i < 12; ++i) {
        m.StartStage(1);  // starts are not games
        if (i % 2) m.Fail(1); else m.Success(1, i, 0);
    }
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "play_10_times {}"), 1);
    // The report follows directly after the event that ended the tenth game, so the entry before
    // it tells which game triggered it.
    auto tenth = std::find(events_.begin(), events_.end(), "play_10_times {}");
    // The 10th game failed.
    EXPECT_EQ(*(tenth - 1), R"(stage_end {"level_name":"Normal:000001","success":false})");
    EXPECT_EQ(UserDataManager::Instance().GetTotalGames(), 12);

    // Without cooperation nothing is counted or sent.
    events_.clear();
    StageScoreManagers::CreateForNoCoorperation("Quiet").Success(2, 1, 0);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(UserDataManager::Instance().GetTotalGames(), 12);
}

TEST_F(StageScoreTest, MarkersAndStoresPerHundredStagesSurviveARestart) {
    {
        StageScoreManager m("Normal");
        m.SetMaxClearStageID(120);
        // Clearing 250 raises the marker from 120. The later clear of stage 3 does not lower it,
        // but it does become the last cleared stage.
        m.Success(250, 10, 0);
        EXPECT_EQ(m.MaxClearStageID(), 250);
        m.Success(3, 10, 0);
        m.StartStage(99);
        m.StartStage(100);
        EXPECT_EQ(m.MaxClearStageID(), 250);
        EXPECT_EQ(m.LastClearStageID(), 3);
        EXPECT_EQ(m.LastPlayStageID(), 100);
        // The key names the lower end of the block of a hundred: 123 falls in 100 to 199, hence
        // "Til100". Stages 99 and 100 are neighbours in different stores.
        EXPECT_EQ(m.ToKVSKey(123), "Normal.Til100");
        EXPECT_EQ(&m.GetStore(0), &m.GetStore(99));
        EXPECT_NE(&m.GetStore(99), &m.GetStore(100));
        m.SaveStageData(3, std::string("note"));
    }
    Forget();  // a new run reads everything from the files
    // The first manager ended with its block, so this one starts with nothing but the saved data.
    StageScoreManager m("Normal");
    EXPECT_EQ(m.MaxClearStageID(), 250);
    EXPECT_EQ(m.LastPlayStageID(), 100);
    EXPECT_EQ(m.GetScoreSet(3)->clearCount, 1);
    // Stage 99 was started but never finished, and its open start is saved too.
    EXPECT_TRUE(m.GetScoreSet(99)->isStartStageCalled);
    EXPECT_EQ(m.LoadStageData<std::string>(3), "note");
    m.DeleteStageData(3);
    EXPECT_EQ(m.LoadStageData<std::string>(3), "");
    // Stages 3 and 99 share the block from 0, stage 100 opens the next and stage 250 the third.
    // The markers have a file of their own.
    for (auto name : {"Normal.Normal.Til0", "Normal.Normal.Til100", "Normal.Normal.Til200", "Normal.MetaData"})
        EXPECT_TRUE(std::filesystem::exists(*ObjectStorage::Default().GetPath(name))) << name;
    // The bonus levels keep their own records.
    EXPECT_FALSE(StageScoreManager("Bonus").HasScoreSet(3));

    // A marker that is not a number reads as 0.
    KeyValueStore::Get("Normal.MetaData").Set("MaxClearStageID", "x");
    // The manager reads the marker from the store on each call, so a value written past it takes
    // effect at once, even though 250 was read just before.
    EXPECT_EQ(m.MaxClearStageID(), 0);
}

}  // namespace
