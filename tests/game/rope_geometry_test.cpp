// Shape of a rope at build time: node count, node places on the sag, stiffness along the chain.
#include <cmath>

#include <gtest/gtest.h>

#include "game/rope/RopeGeometry.h"
#include "game/rope/RopeOutline.h"

namespace {

// The rope maths is called directly here, with no scene or physics. A length becomes a node count,
// the count becomes parameters that run from 1 at the hook towards 0 at the body, and each
// parameter becomes a position on the sagging line. Stiffness limits and the outline polygon of
// the drawn line are checked on their own.
struct CountCase {
    float length;
    int addNodePoint;
    int expected;
};

class NodeCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(NodeCountTest, OneNodePerUnitRoundedUpPlusExtra) {
    auto c = GetParam();
    EXPECT_EQ(RopeGeometry::NodeCount(c.length, c.addNodePoint), c.expected);
    EXPECT_EQ(static_cast<int>(RopeGeometry::NodeParameters(c.expected).size()), c.expected);
}

// 7.5 rounds up to 8 and 3 extra nodes make 11, while an exact 3.0 stays at 3. A zero length adds
// nothing, so only the extras remain.
INSTANTIATE_TEST_SUITE_P(Lengths, NodeCountTest,
                         ::testing::Values(CountCase{3.2f, 0, 4}, CountCase{3.0f, 0, 3},
                                           CountCase{0.0f, 0, 0}, CountCase{0.0f, 2, 2},
                                           CountCase{0.01f, 0, 1}, CountCase{7.5f, 3, 11}));

TEST(NodeParametersTest, FourNodesRunFromTheHookDownToOneStepAboveTheBody) {
    // Four nodes give steps of 1/4. Parameter 0 would be the body itself and is left out.
    auto p = RopeGeometry::NodeParameters(RopeGeometry::NodeCount(3.2f, 0));
    ASSERT_EQ(p.size(), 4u);
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_FLOAT_EQ(p[1], 0.75f);
    EXPECT_FLOAT_EQ(p[2], 0.5f);
    EXPECT_FLOAT_EQ(p[3], 0.25f);
}

TEST(NodeParametersTest, OddCountsStillGiveExactlyThatManyNodes) {
    // Steps such as 1/3 or 1/7 are not exact in floating point, so a loop that adds them up could
    // end one node short or over.
    for (int n : {1, 3, 7, 10, 13, 29})
        EXPECT_EQ(RopeGeometry::NodeParameters(n).size(), static_cast<size_t>(n));
}

TEST(NodePositionTest, NoDepthPlacesNodesOnTheChord) {
    glm::vec2 body{0, 0}, hook{4, 3};
    glm::vec2 p = RopeGeometry::NodePosition(0.5f, body, hook, 0.0f);
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 1.5f);
}

// The two x values must differ, because the test divides by their difference.
struct SagCase {
    glm::vec2 body, hook;
};

class SagTest : public ::testing::TestWithParam<SagCase> {};

TEST_P(SagTest, MiddleSagsBelowTheChordByHalfTheDepthEitherSign) {
    auto c = GetParam();
    for (float depth : {2.0f, -2.0f}) {
        glm::vec2 mid = RopeGeometry::NodePosition(0.5f, c.body, c.hook, depth);
        glm::vec2 chordMid = (c.body + c.hook) * 0.5f;
        // A depth of 2 moves the middle by 1, half of it, whichever sign the depth has.
        EXPECT_NEAR(glm::length(mid - chordMid), 1.0f, 1e-5f);
        // Below the chord: the chord's height at mid.x is above the node.
        float t = (mid.x - c.body.x) / (c.hook.x - c.body.x);
        float chordY = c.body.y + t * (c.hook.y - c.body.y);
        EXPECT_LT(mid.y, chordY);
        // The ends stay where they are.
        glm::vec2 atHook = RopeGeometry::NodePosition(1.0f, c.body, c.hook, depth);
        EXPECT_NEAR(atHook.x, c.hook.x, 1e-5f);
        EXPECT_NEAR(atHook.y, c.hook.y, 1e-5f);
    }
}

// Covers chords rising to the right and to the left, a level one, and one whose hook is lower than
// the body.
INSTANTIATE_TEST_SUITE_P(Chords, SagTest,
                         ::testing::Values(SagCase{{-3, -2}, {3, 2}}, SagCase{{3, -2}, {-3, 2}},
                                           SagCase{{-4, 0}, {4, 0}}, SagCase{{2, 5}, {-2, 1}}));

TEST(SagTest, VerticalChordFromABodyBelowBendsToTheLeft) {
    glm::vec2 mid = RopeGeometry::NodePosition(0.5f, {0, -4}, {0, 0}, 3.0f);
    EXPECT_NEAR(mid.x, -1.5f, 1e-5f);
    EXPECT_NEAR(mid.y, -2.0f, 1e-5f);
}

// The unnamed namespace keeps this apart from the differently laid out StiffCase in
// rope_chain_test.cpp.
struct StiffCase {
    float s, min, max;
};

class StiffnessTest : public ::testing::TestWithParam<StiffCase> {};

TEST_P(StiffnessTest, LimitsRunFromFreeToFiveDegrees) {
    auto c = GetParam();
    auto l = RopeGeometry::StiffnessLimits(c.s);
    EXPECT_FLOAT_EQ(l.min, c.min);
    EXPECT_FLOAT_EQ(l.max, c.max);
}

// Halfway gives 180 - 175 * 0.5 = 92.5. Values outside 0 to 1 are clamped, so 2 acts as 1 and -1
// as 0.
INSTANTIATE_TEST_SUITE_P(Curve, StiffnessTest,
                         ::testing::Values(StiffCase{0, -180, 180}, StiffCase{1, -5, 5},
                                           StiffCase{0.5f, -92.5f, 92.5f}, StiffCase{2, -5, 5},
                                           StiffCase{-1, -180, 180}));

TEST(StiffnessTest, NodeIReadsTheCurveAtIOverTheNodeCount) {
    EXPECT_FLOAT_EQ(RopeGeometry::StiffnessParameter(0, 4), 0.0f);
    EXPECT_FLOAT_EQ(RopeGeometry::StiffnessParameter(3, 4), 0.75f);
    // With no nodes the result is 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(RopeGeometry::StiffnessParameter(0, 0), 0.0f);
}

TEST(RopeOutlineTest, StraightTwoVertexRopeIsARectangleOfTheLineWidth) {
    // The last argument is subtracted from every vertex: (1, 1) and (5, 1) become (0, 1) and (4,
    // 1), and half the width, 0.2, goes to each side.
    auto poly = RopeOutline::Build({{1, 1}, {5, 1}}, 0.4f, {1, 0});
    ASSERT_EQ(poly.size(), 4u);
    // Left side (direction turned -90 degrees: below a rightward line) first, then back along the right.
    std::vector<glm::vec2> expected{{0, 0.8f}, {4, 0.8f}, {4, 1.2f}, {0, 1.2f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(poly[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(poly[i].y, expected[i].y, 1e-5f) << i;
    }
}

TEST(RopeOutlineTest, SingleVertexHasNoDirectionAndCollapsesToThePoint) {
    auto poly = RopeOutline::Build({{2, 3}}, 1.0f, {0, 0});
    // Each vertex gives one point per side. Without a direction there is nothing to offset along,
    // so both land on the vertex.
    ASSERT_EQ(poly.size(), 2u);
    EXPECT_EQ(poly[0], glm::vec2(2, 3));
    EXPECT_EQ(poly[1], glm::vec2(2, 3));
    EXPECT_TRUE(RopeOutline::Build({}, 1.0f, {0, 0}).empty());
}

}  // namespace
