// The balloon from its shipped template holding a body: its chain, a lift that cancels the weight
// of all it carries until its stage is live, and re-tying it to another body.
#include "GimmickFixture.h"
#include "game/rope/Balloon.h"
#include "game/rope/HangTarget3D.h"
#include "game/rope/RopePoint.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

using platform::SceneObject;

namespace {
class BalloonTest : public GimmickTest {
  protected:
    SceneObject* HeavyBody(const glm::vec3& at) {
        SceneObject* body = Body(at, glm::vec3(0), "StageObject", 0.5f, true);
        body->GetComponent<platform::Rigidbody>()->SetMass(10.0f);
        body->AddComponent<HangTarget3D>();
        return body;
    }
    Balloon* TiedBalloon(const glm::vec3& at, SceneObject* body) {
        auto* balloon = Place("templates/gimmick/balloon.json", at)->GetComponent<Balloon>();
        balloon->hangTargetTrans = body;
        balloon->PrepareRope();
        return balloon;
    }
};
}  // namespace

TEST_F(BalloonTest, ItsChainHasANodePerOnePointFourUnits) {
    SceneObject* body = HeavyBody({0, 0, 0});
    Balloon* balloon = TiedBalloon({0, 3, 0}, body);
    EXPECT_EQ(balloon->NodeCount(3.0f, 0), 3);
    EXPECT_EQ(balloon->NodeCount(2.8f, 0), 2);
    EXPECT_EQ(balloon->NodeCount(2.81f, 1), 4);
    ASSERT_EQ(balloon->nodeList->size(), 4u);  // three nodes and the body
    EXPECT_EQ(balloon->nodeList->back().get(), body);
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*balloon->nodeList)[i]->GetComponent<RopePoint>()->MyId(), i);
    ASSERT_EQ(body->GetComponent<HangTarget3D>()->jointList.size(), 1u);
    EXPECT_EQ(body->GetComponent<HangTarget3D>()->jointList[0].id, balloon->gameObject()->GetInstanceID());
}

TEST_F(BalloonTest, BeforeItsStageIsLiveItNeitherRisesNorSinksThenItLiftsTheBody) {
    SceneObject* body = HeavyBody({0, 0, 0});
    Balloon* balloon = TiedBalloon({0, 3, 0}, body);
    Frames(90);
    EXPECT_NEAR(body->transform().position().y, 0.0f, 0.15f);
    EXPECT_NEAR(balloon->transform().position().y, 3.0f, 0.3f);
    EXPECT_EQ(Count("Balloon", "lift"), 0);
    balloon->Active();
    EXPECT_EQ(Count("Balloon", "lift"), 1);
    Frames(90);
    // A net lift of floatPower on about fourteen units of mass.
    EXPECT_GT(body->transform().position().y, 0.8f);
    EXPECT_GT(body->GetComponent<platform::Rigidbody>()->velocity().y, 0.5f);
}

TEST_F(BalloonTest, ReTyingLetsGoOfOnlyItsOwnJointOnTheOldBody) {
    SceneObject* first = HeavyBody({0, 0, 0});
    // The first body also hangs from another rope (id 777).
    first->GetComponent<HangTarget3D>()->Hang(nullptr, 777, true);
    Balloon* balloon = TiedBalloon({0, 3, 0}, first);
    SceneObject* second = HeavyBody({1, 0, 0});
    SceneObject* lastNode = balloon->lastNode.get();
    balloon->CreateNode(second);
    auto& firstJoints = first->GetComponent<HangTarget3D>()->jointList;
    ASSERT_EQ(firstJoints.size(), 1u);
    EXPECT_EQ(firstJoints[0].id, 777);
    auto& secondJoints = second->GetComponent<HangTarget3D>()->jointList;
    ASSERT_EQ(secondJoints.size(), 1u);
    EXPECT_EQ(secondJoints[0].id, balloon->gameObject()->GetInstanceID());
    EXPECT_EQ(secondJoints[0].joint->connectedBody(), lastNode->GetComponent<platform::Rigidbody>());
    // The same chain now ends at the new body.
    ASSERT_EQ(balloon->nodeList->size(), 4u);
    EXPECT_EQ(balloon->nodeList->back().get(), second);
}
