// The stage solver's own parts: where it swipes, which plans it tries, how it keeps its solutions.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "app/solver/Candidates.h"
#include "app/solver/DifficultyReport.h"
#include "app/solver/Solver.h"
#include "app/solver/SolverJob.h"
#include "app/solver/SwipeGeometry.h"

using namespace solver;

namespace {
RopeShape Vertical(const std::string& name, float x, float top = 12.0f, int nodes = 8) {
    RopeShape r{name, {}};
    for (int i = 0; i < nodes; ++i) r.nodes.push_back({x, top - static_cast<float>(i)});
    return r;
}
}  // namespace

TEST(SwipeGeometryTest, ASwipeCrossesItsRopeAtRightAnglesWhereAsked) {
    RopeShape rope = Vertical("Rope0", 1.0f);
    Swipe s = SwipeAcross(rope, 0.5f, {rope});
    EXPECT_FALSE(s.crossesOthers);
    EXPECT_NEAR(s.from.y, 8.5f, 1e-4);  // half way down the seven units of rope
    EXPECT_NEAR(s.to.y, s.from.y, 1e-4);
    EXPECT_LT(s.from.x, 1.0f - 1.5f);  // starts clear of the node it cuts
    EXPECT_GT(s.to.x, 1.0f + 1.5f);
}

TEST(SwipeGeometryTest, ASwipeKeepsClearOfANeighbourOrSaysItCannot) {
    RopeShape left = Vertical("Left", -1.0f), right = Vertical("Right", 3.5f);
    Swipe s = SwipeAcross(left, 0.5f, {left, right});
    EXPECT_FALSE(s.crossesOthers);
    EXPECT_FALSE(SegmentsNear(s.from, s.to, right.nodes.front(), right.nodes.back(), 1.0f));
    EXPECT_TRUE(SegmentsNear(s.from, s.to, left.nodes.front(), left.nodes.back(), 0.0f));

    RopeShape twin = Vertical("Twin", -0.5f);
    EXPECT_TRUE(SwipeAcross(left, 0.5f, {left, twin}).crossesOthers);
}

TEST(SwipeGeometryTest, SegmentsNearCases) {
    struct Case {
        glm::vec2 a, b, c, d;
        float margin;
        bool near;
    } cases[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, 0.0f, true},    // crossing
        {{0, 0}, {2, 0}, {3, -1}, {3, 1}, 0.5f, false},   // beside, beyond the margin
        {{0, 0}, {2, 0}, {3, -1}, {3, 1}, 1.5f, true},    // beside, within it
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, 0.9f, false},    // parallel
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, 1.1f, true},
    };
    for (const auto& c : cases) EXPECT_EQ(SegmentsNear(c.a, c.b, c.c, c.d, c.margin), c.near);
}

TEST(CandidatesTest, FewestCutsFirstEachRopeOnceAndTheRightCounts) {
    std::vector<RopeShape> ropes = {Vertical("A", -3), Vertical("B", 0), Vertical("C", 3)};
    auto singles = Candidates(ropes, 1);
    ASSERT_FALSE(singles.empty());
    EXPECT_EQ(singles[0].cuts.size(), 1u);
    EXPECT_EQ(singles[0].cuts[0].delay, 0);  // no waiting first
    auto pairs = Candidates(ropes, 2);
    auto triples = Candidates(ropes, 3);
    for (const auto& p : pairs) EXPECT_NE(p.cuts[0].rope, p.cuts[1].rope);
    for (const auto& t : triples) {
        EXPECT_NE(t.cuts[0].rope, t.cuts[1].rope);
        EXPECT_NE(t.cuts[1].rope, t.cuts[2].rope);
        EXPECT_NE(t.cuts[0].rope, t.cuts[2].rope);
    }
    EXPECT_EQ(pairs.size() % 6, 0u);    // every order of two of three ropes
    EXPECT_EQ(triples.size() % 6, 0u);  // every order of the three
    // A single rope may be cut again: a bonus stage hangs a new ball on it.
    auto again = Candidates({Vertical("A", 0)}, 2);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again[0].cuts[0].rope, again[0].cuts[1].rope);
    EXPECT_TRUE(Candidates(ropes, 4).empty());
}

TEST(CandidatesTest, AStageWithTimedGimmicksIsWaitedThroughOneWholeCycle) {
    std::vector<RopeShape> ropes = {Vertical("A", 0), Vertical("B", 3)};
    auto longestFirstWait = [](const std::vector<CutPlan>& plans) {
        int w = 0;
        for (const auto& p : plans) w = std::max(w, p.cuts[0].delay);
        return w;
    };
    auto plain = Candidates(ropes, 1);
    // A slider there and back in six seconds: single cuts wait up to 360 frames, as for swings.
    auto slider = Candidates(ropes, 1, 6.0f);
    EXPECT_GE(longestFirstWait(slider), 352);
    EXPECT_LT(longestFirstWait(plain), 352);
    // The plans without waits come first either way.
    EXPECT_EQ(slider[0].cuts[0].delay, 0);
    // Pairs start at each quarter of the cycle too.
    auto pairs = Candidates(ropes, 2, 6.0f);
    for (int q : {90, 180, 270})
        EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(), [q](const CutPlan& p) { return p.cuts[0].delay == q; })) << q;
    // A cycle of minutes is waited through only so far.
    EXPECT_LE(longestFirstWait(Candidates(ropes, 1, 120.0f)), 600);
}

TEST(SolverJobTest, JobsAndResultsSurviveTheTripToAChild) {
    SolverJob job;
    job.level = {true, 2};
    job.known = {{{12, "down", {1.5f, -2.25f}}, {15, "up", {1.5f, -2.25f}}}};
    job.target = 1;
    job.plan = CutPlan{{{"Rope1", 0.4f, 24}, {"Rope0", 0.4f, 0}}};
    job.directCut = true;
    job.onlyStage = "stages/test/gimmick_slider.json";
    job.retryLoses = true;
    SolverJob back = SolverJob::FromJson(job.ToJson());
    EXPECT_EQ(back.level, job.level);
    ASSERT_EQ(back.known.size(), 1u);
    EXPECT_EQ(back.known[0][0].world, job.known[0][0].world);
    EXPECT_EQ(back.plan->Describe(), "Rope1@0.40+24 Rope0@0.40+0");
    EXPECT_TRUE(back.directCut);
    EXPECT_EQ(back.onlyStage, job.onlyStage);
    EXPECT_TRUE(back.retryLoses);

    SolverResult r;
    r.ok = true;
    r.ropes = {Vertical("Rope0", 0.25f, 3.0f, 2)};
    r.stageClear = {118, -1};
    r.gimmickCycle = 3.25f;
    SolverResult rb = SolverResult::FromJson(r.ToJson());
    EXPECT_TRUE(rb.ok);
    EXPECT_EQ(rb.ropes[0].nodes, r.ropes[0].nodes);
    EXPECT_EQ(rb.stageClear, r.stageClear);
    EXPECT_FLOAT_EQ(rb.gimmickCycle, 3.25f);
}

TEST(SolverJobTest, ABadScriptEntryIsNamed) {
    const struct {
        const char* json;
        const char* where;
    } cases[] = {
        {R"([{"frame": 1, "phase": "tap", "world": [0, 0]}])", "[0].phase"},
        {R"([{"frame": 1, "phase": "down", "world": [0, 0]}, {"phase": "up"}])", "[1].frame"},
        {R"([{"frame": 1, "phase": "move"}])", "[0].world"},
        {R"({"frame": 1})", "array"},
    };
    for (const auto& c : cases) {
        try {
            EntriesFromJson(nlohmann::json::parse(c.json), "s.json");
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("s.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

TEST(SolverTest, SolutionsAreKeptUnderTheStagesPath) {
    EXPECT_EQ(SolutionName("stages/normal/l00_s0.json"), "normal_l00_s0.json");
    EXPECT_EQ(SolutionName("stages/bonus/bonus1.json"), "bonus_bonus1.json");
    EXPECT_EQ(SolutionName("other/x"), "other_x.json");
}

namespace {
// One rope cut after each of the waits 0, 8, 16 ... frames; `wins` marks the waits that clear.
std::vector<CutPlan> SingleCuts(int count) {
    std::vector<CutPlan> plans;
    for (int k = 0; k < count; ++k) plans.push_back({{{"Rope0", 0.35f, 8 * k}}});
    return plans;
}
}  // namespace

TEST(DifficultyReportTest, TheWindowIsTheLongestRunOfWinningDelaysOfOnePlan) {
    struct Case {
        std::vector<bool> won;
        double frames;  // expected width of the window
    } cases[] = {
        {{false, false, false, false}, 0},
        {{false, true, false, false}, 8},          // one delay: halfway to each loser
        {{false, true, true, true, false, false}, 24},
        {{true, true, false, true, false, false}, 16},  // the row's start reaches as far back as inward
        {{true, true, true, true}, 32},             // every delay wins: the whole row
        {{false, false, true, true}, 16},           // ... and its end as far on
    };
    for (const auto& c : cases) {
        auto plans = SingleCuts(static_cast<int>(c.won.size()));
        TimingWindow w = WidestWindow(plans, c.won);
        EXPECT_NEAR(w.seconds, c.frames / 60.0, 1e-9) << ::testing::PrintToString(c.won);
        if (c.frames > 0) {
            EXPECT_EQ(w.cut, 0);
        }
    }
}

TEST(DifficultyReportTest, PlansOfOtherRopesOrHeightsAreOtherRows) {
    // The same delays on two ropes: wins alternate between them, so no row holds a run longer than one.
    std::vector<CutPlan> plans;
    std::vector<bool> won;
    for (int k = 0; k < 4; ++k)
        for (const char* rope : {"A", "B"}) {
            plans.push_back({{{rope, 0.35f, 8 * k}}});
            won.push_back((k % 2 == 0) == (rope[0] == 'A'));
        }
    EXPECT_NEAR(WidestWindow(plans, won).seconds, 8 / 60.0, 1e-9);

    // A pair's second cut timed alone: the first cut's delay and the ropes stay fixed along a row.
    std::vector<CutPlan> pairs;
    std::vector<bool> pairWon;
    for (int first : {0, 16})
        for (int gap : {0, 12, 24, 40}) {
            pairs.push_back({{{"A", 0.4f, first}, {"B", 0.4f, gap}}});
            pairWon.push_back(first == 16 && gap >= 12);
        }
    TimingWindow w = WidestWindow(pairs, pairWon);
    EXPECT_EQ(w.cut, 1);
    EXPECT_NEAR(w.seconds, (40 - 12 + 6 + 8) / 60.0, 1e-9);
}

TEST(DifficultyReportTest, TheTableAveragesEachLevelsStages) {
    StageDifficulty a{"stages/normal/a.json", {false, 3}, 0, true, 1, 10, 5, {1.0, "Rope0@0.35+8", 0}};
    StageDifficulty b{"stages/normal/b.json", {false, 3}, 1, true, 2, 20, 2, {0.5, "Rope0@0.40+0 Rope1@0.40+12", 1}};
    StageDifficulty c{"stages/normal/c.json", {false, 4}, 0, false, 0, 0, 0, {}};
    auto j = ReportJson({a, b, c});
    ASSERT_EQ(j["stages"].size(), 3u);
    EXPECT_DOUBLE_EQ(j["stages"][1]["winningShare"].get<double>(), 0.1);
    ASSERT_EQ(j["levels"].size(), 2u);
    EXPECT_EQ(j["levels"][0]["level"], "level 3");
    EXPECT_DOUBLE_EQ(j["levels"][0]["winningShare"].get<double>(), 0.3);
    EXPECT_DOUBLE_EQ(j["levels"][0]["timingWindowSeconds"].get<double>(), 0.75);
    EXPECT_EQ(j["levels"][1]["solved"], 0);
    EXPECT_DOUBLE_EQ(j["levels"][1]["winningShare"].get<double>(), 0.0);
}

TEST(SolverTest, TheCommandLineNeedsAStageOrAll) {
    std::string error;
    char prog[] = "pincut-solve", all[] = "--all", jobs[] = "--jobs", two[] = "2", bad[] = "0";
    char* ok[] = {prog, all, jobs, two};
    auto o = SolveOptions::Parse(4, ok, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->all);
    EXPECT_EQ(o->jobs, 2);
    char* none[] = {prog};
    EXPECT_FALSE(SolveOptions::Parse(1, none, error));
    char* zero[] = {prog, all, jobs, bad};
    EXPECT_FALSE(SolveOptions::Parse(4, zero, error));
    EXPECT_NE(error.find("--jobs"), std::string::npos);
}
