// The 2D ropes from their shipped templates holding a 2D ball: node counts by length, the top
// held at the hook, the cut along a drawn segment at the crossing point, the cutter's 2D form, and the
// shipped spawner tables that hand them (and the balloon's model) out.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "framework/placement/ObjectPutter.h"
#include "game/rope/BalloonModel.h"
#include "game/stage/Stage.h"

#include "game/cut/RopeCut.h"
#include "game/rope/HangTarget.h"
#include "game/rope/Rope2DChain.h"
#include "game/rope/RopePoint.h"
#include "game/rope/RopeRenderer.h"
#include "game/rope/RubberRope.h"
#include "game/rope/StraightRope.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/DistanceJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "support/EngineFixture.h"

using platform::SceneObject;

namespace {
// Builds ropes and balls from the shipped templates without loading a stage, so node counts and
// positions depend only on the hook and ball points a test passes in.
class Rope2DTest : public EngineTest {
  protected:
    SceneObject* Ball(glm::vec2 at) {
        return platform::Instantiate(
            platform::Resources::Load<platform::Template>("stages/parts/ball2d.json"), glm::vec3(at, 0.0f),
            glm::quat(1, 0, 0, 0));
    }
    template <class R>
    R* Rope(const std::string& path, glm::vec2 hook, SceneObject* body) {
        // The rope object is placed at the hook, and CreateNode then lays the nodes from there to
        // the body. The body must therefore already be in place: the distance between the two is
        // the rope's length.
        SceneObject* obj = platform::Instantiate(platform::Resources::Load<platform::Template>(path),
                                                 glm::vec3(hook, 0.0f), glm::quat(1, 0, 0, 0));
        auto* rope = obj->GetComponent<R>();
        rope->CreateNode(body);
        return rope;
    }
    // Drops z, since the ropes and balls live in the z = 0 plane.
    static glm::vec2 At(SceneObject* obj) { return glm::vec2(obj->transform().position()); }
};
}  // namespace

TEST_F(Rope2DTest, AStraightRopeHasSixNodesUpToFourPointFiveUnitsThenNineAndWideNodesPastSeven) {
    // The lengths sit on both sides of each limit. 4.5 itself already gets nine nodes, while 7.0
    // still has the narrow radius and only longer ropes get the wide one.
    struct Case {
        float length;
        size_t nodes;
        float radius;
    } cases[] = {{4.4f, 6, 0.25f}, {4.5f, 9, 0.25f}, {7.0f, 9, 0.25f}, {7.5f, 9, 2.0f}};
    for (const Case& c : cases) {
        SceneObject* ball = Ball({0, 0});
        auto* rope = Rope<StraightRope>("templates/rope/straight_rope.json", {0, c.length}, ball);
        ASSERT_EQ(rope->pointList->size(), c.nodes) << c.length;
        // The first node lies on the hook and the last on the ball's centre, so six nodes over 4.4
        // units are 0.88 apart.
        EXPECT_NEAR(At((*rope->pointList)[0]).y, c.length, 1e-4) << c.length;
        EXPECT_NEAR(At(rope->pointList->back()).y, 0.0f, 1e-4) << c.length;
        for (auto& node : *rope->pointList)
            EXPECT_FLOAT_EQ(node->GetComponent<platform::CircleCollider2D>()->radius(), c.radius) << c.length;
        // The ball hangs by a joint on its own object, not on the rope's.
        EXPECT_NE(ball->GetComponent<platform::DistanceJoint2D>(), nullptr);
    }
}

TEST_F(Rope2DTest, ARubberRopeHasTenSegmentsThenMoreTowardsSixUnitsAndTwentyFromSix) {
    // Between the fixed ends the count is the length times 2.5, cut to a whole number: 5.99 gives
    // 14.975 and so 14. At 6.0 it jumps to 20, not 15.
    EXPECT_EQ(Rope2DChain::RubberSegments(3.9f), 10);
    EXPECT_EQ(Rope2DChain::RubberSegments(5.0f), 12);  // trunc(12.5)
    EXPECT_EQ(Rope2DChain::RubberSegments(5.99f), 14);
    EXPECT_EQ(Rope2DChain::RubberSegments(6.0f), 20);
    SceneObject* ball = Ball({0, 0});
    auto* rope = Rope<RubberRope>("templates/rope/rubber_rope.json", {0, 5}, ball);
    // Five units make 12 segments, and 12 segments need 13 nodes.
    ASSERT_EQ(rope->nodeList->size(), 13u);
    EXPECT_EQ(ball->GetComponent<platform::DistanceJoint2D>()->connectedBody()->gameObject(),
              rope->nodeList->back().get());
}

TEST_F(Rope2DTest, TheRopeHoldsItsBallAtTheHookUntilItIsCut) {
    SceneObject* ball = Ball({0, 0});
    auto* rope = Rope<StraightRope>("templates/rope/straight_rope.json", {0, 4}, ball);
    Frames(120);
    // The ball starts at y = 0, so the bound leaves one unit for the rope to stretch under its
    // weight.
    EXPECT_GT(At(ball).y, -1.0f);  // hanging, not fallen
    EXPECT_NEAR(At((*rope->pointList)[0]).y, 4.0f, 1e-3);
    // The cutter's 2D form: a swipe across the rope's middle.
    ASSERT_TRUE(RopeCut::CutRope2D({-3, 2}, {0, 2}, 0.0f, 6.0f));
    Frames(60);
    // The same ball must now be well below the bound it kept while hanging, and the rope must have
    // lost nodes.
    EXPECT_LT(At(ball).y, -3.0f);
    EXPECT_LT(rope->pointList->size(), 6u);
}

TEST_F(Rope2DTest, ASegmentCrossingBetweenTheThirdAndFourthNodesLeavesAStubEndingThirtyPercentAlong) {
    SceneObject* ball = Ball({0, 0});
    auto* rope = Rope<StraightRope>("templates/rope/straight_rope.json", {0, 4}, ball);
    // Six nodes 0.8 apart from y = 4 down: the pair (2, 3) spans y 2.4 .. 1.6.
    glm::vec2 n2 = At((*rope->pointList)[2]), n3 = At((*rope->pointList)[3]);
    // 30 percent of the way from 2.4 to 1.6 is 2.16, the height at which the level segment crosses
    // the rope.
    float y = n2.y + (n3.y - n2.y) * 0.3f;
    // Fetched now because the cut shortens the list to three entries, after which index 3 no
    // longer exists.
    SceneObject* third = (*rope->pointList)[3];
    rope->ropeRenderer->OnCut({-1, y}, {1, y});
    // The two nodes above the crossed pair's upper node keep their ids 0 and 1, and the third
    // entry is the stub's end at the crossing point.
    ASSERT_EQ(rope->pointList->size(), 3u);
    EXPECT_EQ((*rope->pointList)[0]->GetComponent<RopePoint>()->MyId(), 0);
    EXPECT_EQ((*rope->pointList)[1]->GetComponent<RopePoint>()->MyId(), 1);
    glm::vec2 end = At((*rope->pointList)[2]);
    EXPECT_NEAR(end.x, n2.x + (n3.x - n2.x) * 0.3f, 1e-3);
    EXPECT_NEAR(end.y, y, 1e-3);
    // The renderer must use the rope's own list; with a separate one it would go on drawing the
    // part that was cut off.
    EXPECT_EQ(rope->ropeRenderer->vertices, rope->pointList);
    // The part below falls with the ball; the stub stays at the hook.
    Frames(60);
    EXPECT_LT(At(ball).y, -3.0f);
    // The node just below the cut started at y = 1.6, so passing -2 shows that it is no longer
    // held by the stub.
    EXPECT_LT(At(third).y, -2.0f);
    EXPECT_NEAR(At((*rope->pointList)[0]).y, 4.0f, 1e-3);
}

namespace {
// Adds nothing to StageTest; it only gives the spawner test a suite name of its own.
class ShippedSpawnerTest : public StageTest {};
}  // namespace

TEST_F(ShippedSpawnerTest, AStageGetsTheTwo2DRopesByTypeAndTheBalloonItsModel) {
    BuildDefaultScene();
    Frames(2);
    BaseRope* straight = current().GetRope(RopeType::Straight);
    BaseRope* rubber = current().GetRope(RopeType::Rubber);
    ASSERT_TRUE(straight && rubber);
    // The lookup returns the base type, so the casts check that each rope type leads to the right
    // class and not just to some rope.
    EXPECT_NE(dynamic_cast<StraightRope*>(straight), nullptr);
    EXPECT_NE(dynamic_cast<RubberRope*>(rubber), nullptr);
    // A type without an entry in the table gives null, which callers have to expect.
    EXPECT_EQ(current().GetRope(static_cast<RopeType>(5)), nullptr);
    SceneObject* model = Vornik::ObjectPutter::Instance()->PutObject(Vornik::SpawnerType::MapObject,
                                                                     Vornik::ObjectType::Balloon, true);
    ASSERT_TRUE(model);
    EXPECT_NE(model->GetComponent<BalloonModel>(), nullptr);
}
