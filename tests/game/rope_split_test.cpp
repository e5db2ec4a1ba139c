// Cutting a rope's chain: what stays on the hook, what is destroyed, which joint the body lets go.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/rope/HangTarget3D.h"
#include "game/rope/Rope3D.h"
#include "game/rope/RopePoint.h"
#include "game/rope/RopeRenderer.h"
#include "game/rope/ToggleObj.h"
#include "game/rope_test_scene.h"
#include "platform/core/Template.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RendererComponent.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A body that counts how often it was told it hangs from nothing any more.
class CountingBody : public HangTarget3D {
  public:
    PLATFORM_COMPONENT_NAME(CountingBody)
    int releasedAll = 0;
    // The base version is not called, so in these tests a full release only raises the count.
    void ReleasedAll() override { ++releasedAll; }
};
PLATFORM_COMPONENT(CountingBody)

CountingBody* MakeBody(glm::vec3 pos) {
    auto* obj = CreateObject("Body");
    obj->transform().SetPosition(pos);
    // The Rigidbody goes on first, so it is already there when the hang target is added.
    obj->AddComponent<Rigidbody>();
    return obj->AddComponent<CountingBody>();
}

// Joints are filed under the id of the rope's object, not of its component, so this is the id to
// pass to Split.
int Id(Component* c) {
    return c->gameObject()->GetInstanceID();
}

// Copies the chain's nodes and skips the body, which has no RopePoint. A cut changes the rope's
// own list, so tests take this copy beforehand; its Refs then turn false for the nodes that were
// destroyed.
std::vector<Ref<SceneObject>> Nodes(const BaseRope* rope) {
    std::vector<Ref<SceneObject>> out;
    for (auto& e : *rope->nodeList)
        if (e && e->GetComponent<RopePoint>()) out.push_back(e);
    return out;
}

class RopeSplitTest : public EngineTest {};

TEST_F(RopeSplitTest, SplitAtNodeZeroLeavesAnEmptyStubAndFreesTheBody) {
    auto* body = MakeBody({0, 0, 0});
    auto* rope = RopeScene::MakeRope({0, 4}, body->gameObject());
    rope->CreateNode();
    auto nodes = Nodes(rope);
    ASSERT_EQ(nodes.size(), 4u);
    rope->ropeRenderer->Split(0, Id(rope));
    EXPECT_TRUE(rope->nodeList->empty());
    // Compares the pointers: after a cut, rope and renderer must still share one list object, or
    // the drawn line would drift from the chain.
    EXPECT_EQ(rope->ropeRenderer->vertices, rope->nodeList);
    EXPECT_EQ(rope->ropeRenderer->line->positionCount(), 0);
    EXPECT_TRUE(body->jointList.empty());
    EXPECT_FALSE(body->IsHang());
    EXPECT_EQ(body->releasedAll, 1);
    // The lists change at once, but the nodes are only checked for destruction after a frame.
    Frames(1);
    for (auto& n : nodes) EXPECT_FALSE(n) << "node still exists";
    EXPECT_TRUE(body->gameObject());
}

TEST_F(RopeSplitTest, SplitWithAnUnknownIdHandsAnEmptyStubAndReleasesNothing) {
    auto* body = MakeBody({0, 0, 0});
    auto* rope = RopeScene::MakeRope({0, 4}, body->gameObject());
    rope->CreateNode();
    auto nodes = Nodes(rope);
    // The chain's ids run from 0 to 3, so 99 matches none. The rope still loses its list, while
    // the nodes and the body's joint live on.
    rope->ropeRenderer->Split(99, Id(rope));
    EXPECT_TRUE(rope->nodeList->empty());
    EXPECT_EQ(body->jointList.size(), 1u);
    EXPECT_TRUE(body->IsHang());
    EXPECT_EQ(body->releasedAll, 0);
    Frames(1);
    for (auto& n : nodes) EXPECT_TRUE(n);
}

TEST_F(RopeSplitTest, SplitInTheMiddleKeepsTheUpperStubWithItsIdsAndCanSplitAgain) {
    auto* body = MakeBody({0, 0, 0});
    auto* rope = RopeScene::MakeRope({0, 4}, body->gameObject());
    rope->CreateNode();
    auto nodes = Nodes(rope);
    // Nodes 0 and 1 stay on the hook; node 2 and everything below it go, and the body with them.
    rope->ropeRenderer->Split(2, Id(rope));
    ASSERT_EQ(rope->nodeList->size(), 2u);
    EXPECT_EQ((*rope->nodeList)[1]->GetComponent<RopePoint>()->MyId(), 1);
    EXPECT_EQ(rope->ropeRenderer->line->positionCount(), 2);
    EXPECT_EQ(body->releasedAll, 1);
    Frames(1);
    EXPECT_TRUE(nodes[0] && nodes[1]);
    EXPECT_FALSE(nodes[2] || nodes[3]);
    // The stub is cut again at its last node; no body hangs there any more.
    rope->ropeRenderer->Split(1, Id(rope));
    EXPECT_EQ(rope->nodeList->size(), 1u);
    // ReleaseJoint on an empty joint list would report again, as a later test shows, so an
    // unchanged count means the second cut did not reach the body.
    EXPECT_EQ(body->releasedAll, 1);
}

TEST_F(RopeSplitTest, BodyOnTwoRopesStaysHungAfterOneCutAndIsReleasedOnceAfterTheSecond) {
    auto* body = MakeBody({0, 0, 0});
    auto* left = RopeScene::MakeRope({-3, 3}, body->gameObject());
    auto* right = RopeScene::MakeRope({3, 3}, body->gameObject());
    left->CreateNode();
    right->CreateNode();
    ASSERT_EQ(body->jointList.size(), 2u);
    // Only the joint filed under the right rope's id may go. The list is not empty afterwards, so
    // ReleasedAll must stay silent.
    right->ropeRenderer->Split(1, Id(right));
    EXPECT_TRUE(body->IsHang());
    ASSERT_EQ(body->jointList.size(), 1u);
    EXPECT_EQ(body->jointList[0].id, Id(left));
    EXPECT_EQ(body->releasedAll, 0);
    // Still held by the left rope: the body swings under its hook and never gets further from it.
    const glm::vec2 leftHook(-3, 3);
    // The body starts sqrt(18), about 4.24, from the left hook, and that is as far as the rope
    // should let it get.
    const float reach = glm::length(glm::vec2(body->transform().position()) - leftHook);
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // The largest distance over all frames is kept, since a stretch in mid-swing could be gone
        // by the last one. The 0.5 below allows for give in the joints.
        furthest = std::max(furthest, glm::length(glm::vec2(body->transform().position()) - leftHook));
    }
    EXPECT_LT(furthest, reach + 0.5f);
    left->ropeRenderer->Split(2, Id(left));
    EXPECT_FALSE(body->IsHang());
    EXPECT_EQ(body->releasedAll, 1);
    float y = body->transform().position().y;
    Frames(30);
    EXPECT_LT(body->transform().position().y, y - 1.0f);  // falls free
}

TEST_F(RopeSplitTest, ReleaseAllCutsEveryRopeAndReportsOnce) {
    auto* body = MakeBody({0, 0, 0});
    auto* left = RopeScene::MakeRope({-3, 3}, body->gameObject());
    auto* right = RopeScene::MakeRope({3, 3}, body->gameObject());
    left->CreateNode();
    right->CreateNode();
    body->ReleaseAll();
    EXPECT_TRUE(body->jointList.empty());
    EXPECT_EQ(body->releasedAll, 1);
    // Each rope keeps everything above its last node.
    EXPECT_EQ(Nodes(left).size(), 4u);
    EXPECT_EQ(Nodes(right).size(), 4u);
}

TEST_F(RopeSplitTest, ReleaseJointWithAnUnknownIdRemovesNothingButReportsAnEmptyList) {
    auto* body = MakeBody({0, 0, 0});
    // Nothing hangs here yet, so no joint can match, but the list is empty after the call and that
    // alone triggers the report.
    body->ReleaseJoint(42);
    EXPECT_EQ(body->releasedAll, 1);
    auto* rope = RopeScene::MakeRope({0, 3}, body->gameObject());
    rope->CreateNode();
    // Now a joint remains after the failed lookup, so the count stays at 1.
    body->ReleaseJoint(42);
    EXPECT_EQ(body->jointList.size(), 1u);
    EXPECT_EQ(body->releasedAll, 1);
}

TEST_F(RopeSplitTest, RopeThatErasesBothPartsIsEmptyAfterACut) {
    auto* body = MakeBody({0, 0, 0});
    auto* rope = RopeScene::MakeRope({0, 4}, body->gameObject());
    // With this flag the upper part goes as well: nodes 0 and 1, which an ordinary cut at 2 would
    // keep, are destroyed too.
    rope->ropeRenderer->eraseRopeBothInCut = true;
    rope->CreateNode();
    auto nodes = Nodes(rope);
    rope->ropeRenderer->Split(2, Id(rope));
    EXPECT_TRUE(rope->nodeList->empty());
    EXPECT_EQ(body->releasedAll, 1);
    Frames(1);
    for (auto& n : nodes) EXPECT_FALSE(n);
}

TEST_F(RopeSplitTest, NodesStayVisibleWhenTheRendererDoesNotHideThem) {
    auto* body = MakeBody({0, 0, 0});
    auto* rope = RopeScene::MakeRope({0, 3}, body->gameObject());
    // Set before CreateNode, because the nodes are already hidden by the time that call returns.
    rope->ropeRenderer->isHide = false;
    rope->CreateNode();
    auto nodes = Nodes(rope);
    // This check and the one on renderers keep the loops from passing without having looked at
    // anything.
    ASSERT_FALSE(nodes.empty());
    for (auto& n : nodes) {
        auto renderers = n->GetComponents<RendererComponent>();
        ASSERT_FALSE(renderers.empty());
        for (auto* r : renderers) EXPECT_TRUE(r->enabled());
    }
}

TEST_F(RopeSplitTest, FixedToggleObjectStaysPutWhenItsRopeIsCutAndItsOwnHingeLetsGo) {
    auto* anchor = CreateObject("Anchor");
    auto* anchorRb = anchor->AddComponent<Rigidbody>();
    // The anchor is kinematic, so the hinge to it holds the object in place until it lets go.
    anchorRb->SetIsKinematic(true);
    auto* obj = CreateObject("Toggle");
    obj->transform().SetPosition({0, 0, 0});
    obj->AddComponent<Rigidbody>();
    auto* own = obj->AddComponent<HingeJoint>();
    own->SetConnectedBody(anchorRb);
    // The object is inactive while ToggleObj is added, so isFix and myHingeJoint are filled in
    // before it becomes active again.
    obj->SetActive(false);
    auto* toggle = obj->AddComponent<ToggleObj>();
    toggle->isFix = true;
    toggle->myHingeJoint = own;
    obj->SetActive(true);
    auto* rope = RopeScene::MakeRope({0, 3}, obj);
    rope->CreateNode();
    rope->ropeRenderer->Split(0, Id(rope));
    EXPECT_EQ(own->connectedBody(), nullptr);
    // Rope and hinge have both let go, and a free body falls more than one unit in 30 frames, so
    // staying within 1e-4 for 60 means the object is really fixed.
    Frames(60);
    EXPECT_NEAR(obj->transform().position().y, 0.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(RopeSplitTest, RendererWithAColliderKeepsTheLinesOutlineOnItsPolygon) {
    // The line is in local space here, so the outline has to be given relative to the renderer and
    // not in world coordinates.
    auto t = Template::FromJson(nlohmann::json::parse(R"({
        "name": "Rope", "children": [{"name": "Renderer", "components": [
            {"type": "LineRenderer", "fields": {"startWidth": 0.4, "endWidth": 0.4, "useWorldSpace": false}},
            {"type": "PolygonCollider2D", "fields": {"isTrigger": true}},
            {"type": "RopeRenderer", "fields": {"hasCollider": true}}]}]})"),
                                "inline");
    auto* rope = Instantiate(*t);
    rope->transform().SetPosition({1, 0, 0});
    auto* renderer = rope->transform().Find("Renderer")->gameObject()->GetComponent<RopeRenderer>();
    auto* a = CreateObject("A");
    a->transform().SetPosition({1, 1, 0});
    auto* b = CreateObject("B");
    b->transform().SetPosition({5, 1, 0});
    // Plain objects serve as vertices; the renderer needs their positions, not a real chain with
    // RopePoints.
    renderer->UpdatePos(std::make_shared<NodeList>(NodeList{a, b}));
    Frames(1);
    auto* poly = renderer->ropeColl.get();
    ASSERT_NE(poly, nullptr);
    // The rope stands at (1, 0), so the vertices become (0, 1) and (4, 1), with half the 0.4 width
    // on each side.
    std::vector<glm::vec2> expected{{0, 0.8f}, {4, 0.8f}, {4, 1.2f}, {0, 1.2f}};
    ASSERT_EQ(poly->points().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(poly->points()[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(poly->points()[i].y, expected[i].y, 1e-4f) << i;
    }

    // Cut down to one vertex, then none: no outline is left to collide with, and that is no fault.
    for (NodeList left : {NodeList{a}, NodeList{}}) {
        SCOPED_TRACE(left.size());
        renderer->UpdatePos(std::make_shared<NodeList>(left));
        Frames(2);
        EXPECT_TRUE(poly->points().empty());
        EXPECT_EQ(log_->Count(Log::Level::Error), 0u);
    }
    // A longer rope again has its outline back.
    renderer->UpdatePos(std::make_shared<NodeList>(NodeList{a, b}));
    Frames(1);
    EXPECT_EQ(poly->points().size(), 4u);
}

}  // namespace
