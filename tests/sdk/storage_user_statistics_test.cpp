// The play statistics of the user data manager: start days, play counts, scores and parameters.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "sdk/storage/UserDataManager.h"
#include "support/PrefsFolder.h"

using Mabble::BestIs;
using Mabble::LocalDateTime;
using Mabble::UserDataEvent;
using Mabble::UserDataManager;

namespace {

// Builds a local calendar time with no time zone conversion, so a case means the same day and hour
// on every machine.
LocalDateTime At(int y, unsigned m, unsigned d, int h, int min) {
    using namespace std::chrono;
    local_days date{year{y} / month{m} / std::chrono::day{d}};
    return LocalDateTime(date + hours{h} + minutes{min});
}

class UserStatisticsTest : public PrefsFolderTest {
  protected:
    void SetUp() override { UserDataManager::ReleaseInstance(); }
    // The manager's clock and event handler capture this fixture. Releasing it here, before clock_
    // and events_ are destroyed, keeps those captures valid for its whole life.
    void TearDown() override { UserDataManager::ReleaseInstance(); }
    // Plays the part of a new run at the given time: the stored data stays and the per-run state
    // goes. The clock is replaced only after the manager exists, so its construction does not use
    // `when`. events_ is not cleared and grows across calls.
    UserDataManager& Start(LocalDateTime when) {
        UserDataManager::ReleaseInstance();
        clock_ = when;
        UserDataManager& m = UserDataManager::Instance();
        m.now = [this] { return clock_; };
        m.onEvent.Add([this](const UserDataEvent& e) { events_.push_back(e); });
        return m;
    }
    LocalDateTime clock_;
    std::vector<UserDataEvent> events_;
};

TEST_F(UserStatisticsTest, StartDaysFollowTheLocalCalendar) {
    struct Case {
        LocalDateTime when;
        bool counted;
        int total, run;
    };
    // First start; next calendar day five minutes after midnight; same day; two days later.
    std::vector<Case> cases = {{At(2026, 3, 1, 23, 50), true, 1, 1},
                               {At(2026, 3, 2, 0, 5), true, 2, 2},
                               {At(2026, 3, 2, 18, 0), false, 2, 2},
                               {At(2026, 3, 4, 9, 0), true, 3, 1},
                               {At(2026, 3, 3, 9, 0), false, 3, 1}};  // the clock went back
    // 23:50 and 0:05 are 15 minutes apart yet count as two days. From 2 to 4 March a day is
    // missed, so the run falls back to 1 while the total rises to 3. Going back to 3 March counts
    // nothing, but still moves the last login date.
    for (const Case& c : cases) {
        UserDataManager& m = Start(c.when);
        EXPECT_EQ(m.Login(), c.counted) << c.when.ToText();
        EXPECT_EQ(m.GetTotalLoginDays(), c.total) << c.when.ToText();
        EXPECT_EQ(m.GetContinuousLoginDays(), c.run) << c.when.ToText();
        EXPECT_EQ(m.data().LastLoginDate(), c.when) << "the last start always moves";
    }
}

TEST_F(UserStatisticsTest, PlayAndContinueCounts) {
    UserDataManager& m = Start(LocalDateTime::Now());
    EXPECT_EQ(m.IncrementGamePlayCount(2), 2);
    EXPECT_EQ(m.IncrementGamePlayCount(0), 2);
    // The refused calls leave the counters alone: 2 games and 3 continues are read further down.
    EXPECT_THROW(m.IncrementGamePlayCount(-1), std::invalid_argument);
    EXPECT_THROW(m.IncrementContinueCount(-1), std::invalid_argument);
    m.IncrementContinueCount(3);
    EXPECT_EQ(m.GetTotalContinues(), 3);
    EXPECT_EQ(m.GetCurrentGames(), 2);
    UserDataManager& again = Start(LocalDateTime::Now());
    EXPECT_EQ(again.GetTotalGames(), 2) << "kept across runs";
    EXPECT_EQ(again.GetCurrentGames(), 0) << "counted per run";
}

TEST_F(UserStatisticsTest, ScoresReportTheirGroupAndNewBests) {
    UserDataManager& m = Start(LocalDateTime::Now());
    // Registering a score also counts one game and adds its continues, so no separate increment
    // calls are made here.
    EXPECT_TRUE(m.RegisterScore(50, 0));
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[0].name, "post_score");
    EXPECT_EQ(events_[0].params["score_group"], "41~50");
    EXPECT_EQ(events_[1].name, "post_best_score");
    events_.clear();
    // A negative continue count is taken as 0, which is what the event reports.
    EXPECT_FALSE(m.RegisterScore(50, -2)) << "equal to the best is no new best";
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].params["continue_count"], "0");
    EXPECT_TRUE(m.RegisterScore(51, 2));
    // 50 + 50 + 51 = 151, the continues are 0 + 0 + 2, and three scores make three games.
    EXPECT_EQ(m.GetTotalScore(), 151);
    EXPECT_EQ(m.GetTotalContinues(), 2);
    EXPECT_EQ(m.GetTotalGames(), 3);

    // Each number is the inclusive upper end of a group, and the next group starts one above it:
    // 10 belongs to "0~10", 11 to "11~20". Values past the last bound get the open "51~", and
    // negative ones fall into the first group.
    std::vector<int> groups{10, 20, 30, 40, 50};
    for (auto [value, name] : std::vector<std::pair<int, std::string>>{
             {0, "0~10"}, {10, "0~10"}, {11, "11~20"}, {45, "41~50"}, {51, "51~"}, {-4, "0~10"}})
        EXPECT_EQ(UserDataManager::GetGroupName(groups, value), name) << value;
}

TEST_F(UserStatisticsTest, ParametersKeepBestByDirectionAndTotals) {
    UserDataManager& m = Start(LocalDateTime::Now());
    // The first value is a best in either direction. Compared with a default of 0, a least value
    // of 3 could never win.
    EXPECT_TRUE(m.RegisterParameter("Moves", 3, BestIs::Least));
    EXPECT_FALSE(m.RegisterParameter("Moves", 5, BestIs::Least));
    EXPECT_TRUE(m.RegisterParameter("Moves", 2, BestIs::Least));
    EXPECT_TRUE(m.RegisterParameter("Height", 4, BestIs::Highest));
    EXPECT_EQ(m.GetBestValue("Moves"), 2);
    // Every registered value is added, best or not: 3 + 5 + 2 = 10.
    EXPECT_EQ(m.GetTotalValue("Moves"), 10);
    EXPECT_EQ(m.GetBestValue("absent"), 0);
    EXPECT_EQ(m.ExtensionValueKeys(), (std::vector<std::string>{"Moves", "Height"}));
    // The three lists share one index, in order of first registration: position 0 is "Moves",
    // position 1 is "Height".
    EXPECT_EQ(m.BestExtensionValue(), (std::vector<int>{2, 4}));
    EXPECT_EQ(m.TotalExtensionValue(), (std::vector<int>{10, 4}));
    EXPECT_EQ(m.AllExtensionValues().size(), 2u);
    // The parameter name is put in lower case for the event, and a new best adds a second event
    // right after the first.
    EXPECT_EQ(events_.front().name, "post_ext_moves");
    EXPECT_EQ(events_[1].name, "post_ext_moves_best");
    UserDataManager& again = Start(LocalDateTime::Now());
    EXPECT_EQ(again.GetBestValue("Moves"), 2);
}

}  // namespace
