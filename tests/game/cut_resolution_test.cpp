// Resolving a finished swipe into rope cuts: the quick sweep, the slab, one cut per rope.
#include <gtest/gtest.h>

#include "framework/geometry/ObjectSearcher.h"
#include "game/cut/CutQuery.h"
#include "game/cut/RopeCut.h"
#include "game/rope/Ball.h"
#include "game/rope/Rope3D.h"
#include "game/rope/RopePoint.h"
#include "game/rope/RopeRenderer.h"
#include "game/rope_test_scene.h"
#include "platform/core/Layers.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/RendererComponent.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

using NodeList = ::NodeList;

class CutResolutionTest : public EngineTest {
  protected:
    // A ball hanging six units below a hook at (x, 6).
    std::pair<Rope3D*, Ball*> Hang(float x) {
        auto* ball = RopeScene::MakeBall({x, 0, 0});
        auto* rope = RopeScene::MakeRope({x, 6}, ball->gameObject());
        rope->CreateNode();
        return {rope, ball};
    }
    int Swipe(glm::vec2 from, glm::vec2 to) {
        glm::vec2 d = to - from;
        float angle = std::atan2(d.y, d.x) * 57.29578f;
        return RopeCut::CutRopes(CutQuery::FromLine(from, (from + to) * 0.5f, angle, glm::length(d)));
    }
};

TEST_F(CutResolutionTest, SwipeAcrossTwoRopesCutsBoth) {
    auto [left, leftBall] = Hang(-3);
    auto [right, rightBall] = Hang(3);
    Frames(1);
    EXPECT_EQ(Swipe({-6, 3}, {6, 3}), 2);
    EXPECT_TRUE(leftBall->jointList.empty());
    EXPECT_TRUE(rightBall->jointList.empty());
    // Each keeps the stub above the cut.
    EXPECT_GT(left->nodeList->size(), 0u);
    EXPECT_LT(left->nodeList->size(), 6u);
    float y = leftBall->transform().position().y;
    Frames(30);
    EXPECT_LT(leftBall->transform().position().y, y - 1.0f);
    EXPECT_LT(rightBall->transform().position().y, y - 1.0f);
}

TEST_F(CutResolutionTest, TheStruckNodeBreaksItsJointStopsCollidingAndIsHiddenBeforeItGoes) {
    auto [rope, ball] = Hang(0);
    Frames(1);
    std::vector<Ref<SceneObject>> before(rope->nodeList->begin(), rope->nodeList->end());
    // Shown, so that hiding the struck node can be seen.
    for (auto& node : before)
        if (node && node->GetComponent<RopePoint>())
            for (auto* r : node->GetComponents<RendererComponent>()) r->SetEnabled(true);
    ASSERT_EQ(Swipe({-6, 3}, {6, 3}), 1);
    // Still there until the end of the frame: the first node past the stub is the struck one.
    size_t struckAt = rope->nodeList->size();
    ASSERT_LT(struckAt, before.size());
    ASSERT_GT(struckAt, 0u);
    SceneObject* struck = before[struckAt].get();
    ASSERT_NE(struck, nullptr);
    ASSERT_NE(struck->GetComponent<RopePoint>(), nullptr);
    auto* joint = struck->GetComponent<HingeJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->breakForce(), -1.0f);
    EXPECT_TRUE(struck->GetComponent<Collider>()->isTrigger());
    for (auto* r : struck->GetComponents<RendererComponent>()) EXPECT_FALSE(r->enabled());
    // The node above it still collides.
    EXPECT_FALSE(before[struckAt - 1]->GetComponent<Collider>()->isTrigger());
    Frames(1);
    EXPECT_FALSE(before[struckAt]);
}

TEST_F(CutResolutionTest, SwipeOverSeveralNodesOfOneRopeCutsItOnce) {
    auto [rope, ball] = Hang(0);
    Frames(1);
    // A steep swipe that runs close beside the rope over several of its nodes.
    EXPECT_EQ(Swipe({-1.6f, 6.0f}, {1.6f, 0.0f}), 1);
    EXPECT_TRUE(ball->jointList.empty());
    // The stub keeps every node above the first one struck, ids unchanged.
    const NodeList& stub = *rope->nodeList;
    for (size_t i = 0; i < stub.size(); ++i)
        EXPECT_EQ(stub[i]->GetComponent<RopePoint>()->MyId(), static_cast<int>(i));
}

TEST_F(CutResolutionTest, SwipeStartingOnTheRopeWhoseSweepMissesItCutsNothing) {
    auto [rope, ball] = Hang(0);
    Frames(1);
    size_t before = rope->nodeList->size();
    // The slab along this line lies over the rope's nodes...
    auto q = CutQuery::FromLine({0.3f, 3.0f}, {2.65f, 3.0f}, 0.0f, 4.7f);
    auto under = Vornik::ObjectSearcher::GetObject(Vornik::ObjectSearcher::Form::Box, q.slabCenter,
                                                   q.slabHalfExtents, q.slabEuler, Layers::Mask({"Rope"}));
    ASSERT_TRUE(under.has_value());
    EXPECT_FALSE(under->empty());
    // ...but the quick sweep starts inside them and so meets nothing.
    EXPECT_EQ(Swipe({0.3f, 3.0f}, {5.0f, 3.0f}), 0);
    EXPECT_EQ(ball->jointList.size(), 1u);
    EXPECT_EQ(rope->nodeList->size(), before);
}

TEST_F(CutResolutionTest, SwipeOverEmptySpaceCutsNothing) {
    auto [rope, ball] = Hang(0);
    Frames(1);
    EXPECT_EQ(Swipe({3, 3}, {8, 3}), 0);
    EXPECT_EQ(ball->jointList.size(), 1u);
}

TEST_F(CutResolutionTest, SwipeThatStopsShortOfTheRopeCutsNothing) {
    auto [rope, ball] = Hang(0);
    Frames(1);
    EXPECT_EQ(Swipe({-6, 3}, {-2.5f, 3}), 0);
    EXPECT_EQ(ball->jointList.size(), 1u);
}

// A chain of 2D nodes hanging from (x, top), one unit apart, drawn by a rope renderer.
Rope3D* Hang2D(float x, float top, int nodes) {
    auto* rope = CreateObject("Rope2D");
    rope->transform().SetPosition({x, top, 0});
    auto* base = rope->AddComponent<Rope3D>();
    auto* rendererObj = CreateObject("Renderer", &rope->transform());
    auto* renderer = rendererObj->AddComponent<RopeRenderer>();
    base->ropeRenderer = renderer;
    auto list = std::make_shared<NodeList>();
    Rigidbody2D* above = nullptr;
    for (int i = 0; i < nodes; ++i) {
        auto* node = CreateObject("Node", &rendererObj->transform());
        node->SetLayer(Layers::NameToLayer("Rope"));
        node->transform().SetPosition({x, top - static_cast<float>(i), 0});
        auto* rb = node->AddComponent<Rigidbody2D>();
        node->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        node->AddComponent<HingeJoint2D>()->SetConnectedBody(above);
        node->AddComponent<RopePoint>()->Init(i);
        above = rb;
        list->push_back(node);
    }
    base->UpdateNodeList(list);
    return base;
}

TEST_F(CutResolutionTest, TwoDimensionalSwipeCutsOnlyTheFirstRopeItFindsWithoutAnEffect) {
    auto* left = Hang2D(-2, 6, 5);
    auto* right = Hang2D(2, 6, 5);
    Frames(1);
    EXPECT_TRUE(RopeCut::CutRope2D({-5, 4}, {0, 4}, 0.0f, 10.0f));
    // One of the two is cut at its node at y = 4 (id 2), the other keeps all five.
    size_t a = left->nodeList->size(), b = right->nodeList->size();
    EXPECT_EQ(std::min(a, b), 2u);
    EXPECT_EQ(std::max(a, b), 5u);
    EXPECT_FALSE(RopeCut::CutRope2D({-5, -3}, {0, -3}, 0.0f, 10.0f));  // below both
}

}  // namespace
