// Building a rope from its templates: the chain, its joints, its stiffness, the body on its end.
#include <gtest/gtest.h>

#include "game/rope/Ball.h"
#include "game/rope/HangTarget3D.h"
#include "game/rope/LastRopePoint.h"
#include "game/rope/Rope3D.h"
#include "game/rope/RopePoint.h"
#include "game/rope/RopeRenderer.h"
#include "game/rope_test_scene.h"
#include "platform/core/Template.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RendererComponent.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Ropes are built from the real templates by RopeScene, then CreateNode turns hook, body and
// settings into a chain. Most tests read that chain at once, before a frame can move it; the
// settling and swinging tests let the physics run first. Fields such as curve, addLength and
// isSwingInfinity must be set before CreateNode, since the chain is built from them there.
class RopeChainTest : public EngineTest {};

TEST_F(RopeChainTest, BodyThreePointTwoBelowTheHookHangsOnFourNodesAtQuarterSteps) {
    auto* ball = RopeScene::MakeBall({0, 0, 0});
    auto* rope = RopeScene::MakeRope({0, 3.2f}, ball->gameObject());
    rope->CreateNode();
    const NodeList& list = *rope->nodeList;
    // A length of 3.2 rounds up to 4 nodes, and the body itself is the fifth and last entry.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list.back().get(), ball->gameObject());
    // The spacing is 3.2 / 4 = 0.8, starting at the hook, so the last node sits one step above the
    // body.
    const float expectedY[] = {3.2f, 2.4f, 1.6f, 0.8f};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(list[i]);
        EXPECT_EQ(list[i]->GetComponent<RopePoint>()->MyId(), i);
        EXPECT_NEAR(list[i]->transform().position().y, expectedY[i], 1e-4f);
        EXPECT_NEAR(list[i]->transform().position().x, 0.0f, 1e-4f);
    }
    // Node 0 hangs from the world at the hook, every other node from the one above.
    EXPECT_EQ(list[0]->GetComponent<HingeJoint>()->connectedBody(), nullptr);
    // A zero anchor makes node 0 turn about its own centre, which is the hook point.
    EXPECT_EQ(list[0]->GetComponent<HingeJoint>()->anchor(), glm::vec3(0.0f));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(list[i]->GetComponent<HingeJoint>()->connectedBody(),
                  list[i - 1]->GetComponent<Rigidbody>());
    // The body hangs from the last node by a free hinge of its own.
    ASSERT_EQ(ball->jointList.size(), 1u);
    // The joint is filed under the instance id of the rope's object, the same id that Split is
    // given to find it again.
    EXPECT_EQ(ball->jointList[0].id, rope->gameObject()->GetInstanceID());
    EXPECT_EQ(ball->jointList[0].joint->connectedBody(), list[3]->GetComponent<Rigidbody>());
    // Turning about z keeps the swing in the x-y plane.
    EXPECT_EQ(ball->jointList[0].joint->axis(), glm::vec3(0, 0, 1));
    EXPECT_TRUE(ball->IsHang());
    // Nodes get a unit sphere; the line has one point per entry and the nodes are hidden.
    EXPECT_FLOAT_EQ(list[0]->GetComponent<SphereCollider>()->radius(), 1.0f);
    EXPECT_EQ(rope->ropeRenderer->line->positionCount(), 5);
    for (int i = 0; i < 4; ++i)
        for (auto* r : list[i]->GetComponents<RendererComponent>()) EXPECT_FALSE(r->enabled());
}

TEST_F(RopeChainTest, BodyAtTheHookGetsOnlyTheExtraNodes) {
    for (int extra : {0, 2}) {
        auto* ball = RopeScene::MakeBall({1, 2, 0});
        auto* rope = RopeScene::MakeRope({1, 2}, ball->gameObject(), extra);
        rope->CreateNode();
        // Hook and body share one point, so the length adds no nodes: the list holds the extra
        // nodes plus the body, 1 or 3 entries.
        EXPECT_EQ(rope->nodeList->size(), static_cast<size_t>(extra + 1)) << extra;
        ASSERT_EQ(ball->jointList.size(), 1u);
        if (extra == 0) {
            // Hinged straight to the rope object, which has no body: pinned to the world.
            EXPECT_EQ(ball->jointList[0].joint->connectedBody(), nullptr);
            EXPECT_EQ(rope->lastNode.get(), rope->gameObject());
        }
    }
}

TEST_F(RopeChainTest, RopeWithoutBodyBuildsAndDrawsNothing) {
    auto* rope = RopeScene::MakeRope({0, 3}, nullptr);
    rope->CreateNode();
    // The frames let the renderer run on the empty list as well.
    Frames(2);
    EXPECT_TRUE(rope->nodeList->empty());
    EXPECT_EQ(rope->ropeRenderer->line->positionCount(), 0);
}

// One flat curve value and the hinge limits, in degrees, expected on every node.
struct StiffCase {
    float curveValue;
    float min, max;
};

// EngineTest is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RopeStiffnessTest : public EngineTest, public ::testing::WithParamInterface<StiffCase> {};

TEST_P(RopeStiffnessTest, FlatCurveGivesEveryNodeTheSameLimits) {
    auto c = GetParam();
    auto* ball = RopeScene::MakeBall({0, 0, 0});
    auto* rope = RopeScene::MakeRope({3, 3}, ball->gameObject());
    rope->curve = AnimationCurve::Constant(0, 1, c.curveValue);
    rope->CreateNode();
    // Guards against an empty loop below, which would pass without checking a single joint.
    ASSERT_GE(rope->nodeList->size(), 2u);
    // The last entry is the body, not a node. Writing i + 1 < size also avoids the wrap-around
    // that size() - 1 would give on an empty list.
    for (size_t i = 0; i + 1 < rope->nodeList->size(); ++i) {
        auto* joint = (*rope->nodeList)[i]->GetComponent<HingeJoint>();
        EXPECT_TRUE(joint->useLimits());
        EXPECT_FLOAT_EQ(joint->limits().min, c.min) << i;
        EXPECT_FLOAT_EQ(joint->limits().max, c.max) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, RopeStiffnessTest,
                         ::testing::Values(StiffCase{0, -180, 180}, StiffCase{1, -5, 5}));

TEST_F(RopeChainTest, StiffnessCurveRunsFromTheHookToTheBody) {
    auto* ball = RopeScene::MakeBall({0, 0, 0});
    auto* rope = RopeScene::MakeRope({0, 4}, ball->gameObject());
    rope->curve = AnimationCurve::Linear(0, 1, 1, 0);  // stiff at the hook, free at the body
    rope->CreateNode();
    ASSERT_EQ(rope->nodeList->size(), 5u);
    // Node i reads the curve at i / 4.
    const float expected[] = {5, 48.75f, 92.5f, 136.25f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR((*rope->nodeList)[i]->GetComponent<HingeJoint>()->limits().max, expected[i], 1e-3f) << i;
}

TEST_F(RopeChainTest, SaggingRopeDipsBelowTheChordAndNodesSitWhereTheyWereBuilt) {
    auto* ball = RopeScene::MakeBall({-3, 0, 0});
    auto* rope = RopeScene::MakeRope({3, 0}, ball->gameObject());
    rope->myInfo.addLength = -2.0f;
    rope->CreateNode();
    // Hook and body are both at y = 0, so the chord is too and any negative height is sag. No
    // frame runs, so the dip comes from the build and not from falling.
    float lowest = 0.0f;
    for (size_t i = 0; i + 1 < rope->nodeList->size(); ++i)
        lowest = std::min(lowest, (*rope->nodeList)[i]->transform().position().y);
    EXPECT_LT(lowest, -0.5f);
}

TEST_F(RopeChainTest, HangingBallSettlesWithoutStretchingTheRopeOrJittering) {
    auto* ball = RopeScene::MakeBall({0, 0, 0});
    auto* rope = RopeScene::MakeRope({0, 6}, ball->gameObject());
    rope->CreateNode();
    Frames(180);
    glm::vec3 settled = ball->transform().position();
    // Not visibly stretched: the body stays within a tenth of a unit of its built length.
    EXPECT_NEAR(glm::length(glm::vec2(settled) - glm::vec2(0, 6)), 6.0f, 0.1f);
    Frames(60);
    glm::vec3 later = ball->transform().position();
    EXPECT_LT(glm::length(later - settled), 0.01f);
    // Two position samples could agree by chance in the middle of a jitter; the speed check
    // catches that.
    EXPECT_LT(glm::length(ball->myRb->velocity()), 0.05f);
}

TEST_F(RopeChainTest, EndlessSwingKeepsTheRopeSwinging) {
    // Starting 4 to the side and 4 below the hook puts the rope at 45 degrees, so the ball swings
    // from the first frame.
    auto* ball = RopeScene::MakeBall({-4, 0, 0});
    auto* rope = RopeScene::MakeRope({0, 4}, ball->gameObject());
    rope->isSwingInfinity = true;
    rope->CreateNode();
    ASSERT_NE(rope->lastNode->GetComponent<LastRopePoint>(), nullptr);
    // A long wait, so that a swing nobody keeps up has time to fade.
    Frames(60 * 20);
    float fastest = 0.0f;
    // The speed drops to nearly zero at each turning point, so the peak over 180 frames is taken
    // instead of one sample.
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        fastest = std::max(fastest, glm::length(ball->myRb->velocity()));
    }
    EXPECT_GT(fastest, 2.0f);
}

}  // namespace
