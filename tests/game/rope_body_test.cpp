// The bodies that ropes hold: landing, hit feedback, pushes, skins and the car.
#include <gtest/gtest.h>

#include "framework/camera/CameraProvider.h"
#include "framework/core/Config.h"
#include "framework/placement/ObjectPutter.h"
#include "framework/vibration/VornikVibration.h"
#include "game/rope/Ball.h"
#include "game/rope/BallModel.h"
#include "game/rope/Car.h"
#include "game/rope/MiniBall.h"
#include "game/rope/Rope3D.h"
#include "game/rope/RopeRenderer.h"
#include "game/rope_test_scene.h"
#include "game/stage/StopJudgement.h"
#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"
#include "support/TraceEvents.h"

using namespace platform;

namespace {

// Each test builds a small scene, runs it for a fixed number of frames and then reads the outcome
// from three places: transforms and velocities, the camera and vibrate events recorded in trace,
// and the effect spawners of ObjectPutter.
class RopeBodyTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The landing test counts vibrate events, so vibration is switched on for the whole
        // fixture.
        Vornik::Config::Instance()->SetCanPlayVibration(true);
    }
    // A static block, tagged and layered as stages make them.
    SceneObject* Block(glm::vec3 pos, glm::vec3 size) {
        auto* obj = CreateObject("Block");
        obj->SetTag("Block");
        obj->SetLayer(Layers::NameToLayer("Block"));
        obj->transform().SetPosition(pos);
        // No Rigidbody is added, which is what keeps the block still. Size is the full extent, so
        // a height of 0.4 at y = -14 puts the top at -13.8.
        obj->AddComponent<BoxCollider>()->SetSize(size);
        return obj;
    }
    // A type that has no spawner yet counts as zero, so a test can poll this before the first
    // effect has appeared.
    int ActiveEffects(Vornik::ObjectType type) {
        auto* spawner = Vornik::ObjectPutter::Instance()->GetSpawner(type);
        return spawner ? static_cast<int>(spawner->GetCurrentActiveObjList().size()) : 0;
    }
    TraceEvents trace;
};

TEST_F(RopeBodyTest, HangingOnARopeStopsAMovingBodyOnlyWhenAskedTo) {
    for (bool isStop : {true, false}) {
        SCOPED_TRACE(isStop ? "stopping rope" : "rope that keeps the motion");
        SceneObject* node = CreateObject("Node");
        node->AddComponent<Rigidbody>()->SetIsKinematic(true);
        SceneObject* obj = CreateObject("Body");
        obj->AddComponent<Rigidbody>();
        auto* body = obj->AddComponent<HangTarget3D>();
        body->myRb->SetVelocity({3, -2, 0});
        body->myRb->SetAngularVelocity({0, 0, 4});
        // No frame runs after this call, so the velocities checked below are what Hang itself
        // leaves, untouched by gravity or the joint.
        body->Hang(node, 7, isStop);
        EXPECT_TRUE(body->IsHang());
        EXPECT_FLOAT_EQ(body->myRb->velocity().x, isStop ? 0.0f : 3.0f);
        EXPECT_FLOAT_EQ(body->myRb->velocity().y, isStop ? 0.0f : -2.0f);
        EXPECT_FLOAT_EQ(body->myRb->angularVelocity().z, isStop ? 0.0f : 4.0f);
    }
}

TEST_F(RopeBodyTest, BallDroppedFromTheTopOfTheScreenLandsOnAThinBlockWithHitFeedback) {
    // The ball's centre falls from 18 to about -12.9, nearly 31 units, onto a slab only 0.4 thick.
    // At that speed a single physics step could carry it past the slab.
    Block({0, -14, 0}, {8, 0.4f, 2});
    auto* ball = RopeScene::MakeBall({0, 18, 0});
    Frames(240);
    // Resting on the block's top (y = -13.8) with its radius of 0.9, not through it.
    EXPECT_NEAR(ball->transform().position().y, -13.8f + 0.9f, 0.1f);
    EXPECT_TRUE(ball->IsLand());
    // Bounces may add further hits, so one shake and one vibration are enough.
    EXPECT_GT(trace.Count("camera", {{"action", "shake"}}), 0);
    EXPECT_GT(trace.Count("vibrate", {{"kind", "ImpactHeavy"}}), 0);
    // The effect may have ended long before frame 240, so the test asks for its spawner rather
    // than for an active effect.
    EXPECT_NE(Vornik::ObjectPutter::Instance()->GetSpawner(Vornik::ObjectType::NormalCollisionEffect),
              nullptr);
}

TEST_F(RopeBodyTest, MiniBallHitsWithSmallerEffectsAndNoShake) {
    Block({0, -2, 0}, {8, 1, 2});
    auto* obj = Instantiate(Resources::Load<Template>("templates/ball/mini_ball.json"), glm::vec3(0, 4, 0),
                            glm::quat(1, 0, 0, 0));
    ASSERT_NE(obj->GetComponent<MiniBall>(), nullptr);
    // Stops at the first frame with an active effect, because the scale has to be read while the
    // effect is still in the active list. If 90 frames pass without one, the assertions below
    // fail.
    for (int i = 0; i < 90 && ActiveEffects(Vornik::ObjectType::NormalCollisionEffect) == 0; ++i) Frames(1);
    auto* spawner = Vornik::ObjectPutter::Instance()->GetSpawner(Vornik::ObjectType::NormalCollisionEffect);
    ASSERT_NE(spawner, nullptr);
    auto effects = spawner->GetCurrentActiveObjList();
    ASSERT_FALSE(effects.empty());
    EXPECT_FLOAT_EQ(effects[0]->transform().localScale().x, 0.75f);
    EXPECT_EQ(trace.Count("camera", {{"action", "shake"}}), 0);
}

TEST_F(RopeBodyTest, PushWithBothFlagsEndsWithAFreshStopJudgement) {
    auto* ball = RopeScene::MakeBall({0, 0, 0});
    // Kept only to compare addresses. Push may destroy this component, so it must not be
    // dereferenced afterwards.
    StopJudgement* before = ball->gameObject()->GetComponent<StopJudgement>();
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(ball->HasStopJudgement());
    ball->Push({1, 0, 0}, 5.0f, true, true);
    EXPECT_TRUE(ball->HasStopJudgement());
    // No frame runs between Push and this lookup, so the old judgement must already be out of the
    // component list when Push returns. A leftover would make the count 2.
    auto judges = ball->gameObject()->GetComponents<StopJudgement>();
    ASSERT_EQ(judges.size(), 1u);
    EXPECT_NE(judges[0], before);
    // The ball starts at rest, so direction (1, 0, 0) with 5.0 reads back as an x velocity of 5
    // before any frame can change it.
    EXPECT_NEAR(ball->myRb->velocity().x, 5.0f, 1e-4f);
}

TEST_F(RopeBodyTest, BallThatIgnoresTheFrameOutWearsAnUntaggedModel) {
    // ignoreFrameOut goes in through the template because the model already exists, with its tag,
    // when Instantiate returns. Setting the field afterwards would be too late for this check.
    auto t = Template::FromJson(nlohmann::json::parse(R"({
        "template": "templates/ball/ball.json",
        "components": [{"type": "Ball", "fields": {"ignoreFrameOut": true}}]})"),
                                "inline");
    auto* ball = Instantiate(*t)->GetComponent<Ball>();
    ASSERT_NE(ball->ballModel.get(), nullptr);
    EXPECT_EQ(ball->ballModel->gameObject()->tag(), "Untagged");
    // The control case: a ball with the template's own setting gets the normal tag.
    EXPECT_EQ(RopeScene::MakeBall({5, 0, 0})->ballModel->gameObject()->tag(), "StageObject");
}

TEST_F(RopeBodyTest, ChangingTheSkinReplacesTheModelButKeepsTheRopes) {
    auto* ball = RopeScene::MakeBall({0, 0, 0});
    RopeScene::MakeRope({0, 4}, ball->gameObject())->CreateNode();
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<SceneObject> oldModel = ball->ballModel->gameObject();
    auto joint = ball->jointList.at(0).joint;
    ball->UpdateBallSkin();
    // The old model is only checked after a frame, which gives its destruction time to take
    // effect.
    Frames(1);
    EXPECT_FALSE(oldModel);
    ASSERT_NE(ball->ballModel.get(), nullptr);
    EXPECT_FLOAT_EQ(ball->ballModel->transform().localScale().x, ball->radius);
    ASSERT_EQ(ball->jointList.size(), 1u);
    // The same joint pointer shows that the ball was never released and hung again.
    EXPECT_EQ(ball->jointList[0].joint, joint);
    EXPECT_TRUE(ball->IsHang());
}

TEST_F(RopeBodyTest, DrivingCarAcceleratesRightOnlyOnceNoRopeHoldsItAndPlaysNoHitFeedback) {
    Block({0, -1, 0}, {60, 1, 2});
    auto t = Template::FromJson(nlohmann::json::parse(R"({
        "name": "Car", "tag": "StageObject", "layer": "StageObject",
        "components": [{"type": "Rigidbody", "fields": {"mass": 2, "constraints": 120}},
                       {"type": "BoxCollider", "fields": {"size": [2, 1, 1]}},
                       {"type": "Car", "fields": {"isDrive": true, "driveSpeed": 20}}]})"),
                                "inline");
    SceneObject* carObj = Instantiate(*t);
    // The car hangs 3 units below the hook at y = 7, well clear of the block, whose top is at
    // -0.5.
    carObj->transform().SetPosition({0, 4, 0});
    auto* car = carObj->GetComponent<Car>();
    auto* rope = RopeScene::MakeRope({0, 7}, car->gameObject());
    rope->CreateNode();
    Frames(30);
    // While the rope holds the car its drive must not pull it sideways; the 0.3 leaves room for
    // slight swaying.
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.3f);
    // Cutting at node 0 removes the whole chain, so nothing holds the car from here on.
    rope->ropeRenderer->Split(0, rope->gameObject()->GetInstanceID());
    Frames(60);
    EXPECT_GT(car->transform().position().x, 3.0f);
    EXPECT_EQ(trace.Count("camera", {{"action", "shake"}}), 0);
    // After a hit the ball test finds a spawner here, so null means that no hit effect was put out
    // at all.
    EXPECT_EQ(Vornik::ObjectPutter::Instance()->GetSpawner(Vornik::ObjectType::NormalCollisionEffect),
              nullptr);
}

}  // namespace
