// Fields that act on bodies passing through them: the wind that pushes balloons and nothing else,
// the air range that ties a flying body to its rope, and the vehicle that carries what rides it.
#include "GimmickFixture.h"
#include "game/gimmick/AirRange.h"
#include "game/gimmick/SliderObj.h"
#include "game/gimmick/Vehicle.h"
#include "game/gimmick/WindEffect.h"
#include "game/rope/AirRope.h"
#include "game/rope/Balloon.h"
#include "game/rope/BalloonModel.h"
#include "game/rope/HangTarget3D.h"
#include "game/stage/StageObject.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/RendererComponent.h"

using platform::SceneObject;

namespace {
// A balloon as the wind sees it: a body whose model carries two colliders.
SceneObject* MakeBalloon(const glm::vec3& position) {
    SceneObject* balloon = platform::CreateObject("Balloon");
    balloon->transform().SetPosition(position);
    auto* rb = balloon->AddComponent<platform::Rigidbody>();
    rb->SetUseGravity(false);
    SceneObject* model = platform::CreateObject("Model");
    model->transform().SetParent(&balloon->transform(), false);
    model->AddComponent<BalloonModel>();
    // The two spheres have radius 0.4 and centres 0.6 apart, so they overlap, and both can be
    // inside the wind at once while the only Rigidbody sits on the root object.
    for (float dy : {-0.3f, 0.3f}) {
        SceneObject* part = platform::CreateObject("Part");
        part->transform().SetParent(&model->transform(), false);
        part->transform().SetLocalPosition({0, dy, 0});
        part->AddComponent<platform::SphereCollider>()->SetRadius(0.4f);
    }
    return balloon;
}
}  // namespace

// The balloon is caught while the wind is still idle, so the test can tell being listed as a
// target from being pushed.
TEST_F(GimmickTest, TheWindPushesABalloonOnceHoweverManyOfItsCollidersAreInsideAndLeavesBallsAndPinsAlone) {
    auto* wind = Place("templates/gimmick/wind.json", {0, 0, 0})->GetComponent<WindEffect>();
    SceneObject* balloon = MakeBalloon({0, 0, 0});
    // A ball and a pin as stages have them: their colliders sit on model children of their bodies.
    SceneObject* ball = Place("stages/parts/ball.json", {-2, 1.5f, 0});
    SceneObject* pin = Place("stages/parts/pin.json", {2, -2.5f, 0});
    // Without gravity a body left alone keeps a velocity of exactly zero, which the exact
    // comparisons below rely on.
    for (SceneObject* other : {ball, pin}) other->GetComponent<platform::Rigidbody>()->SetUseGravity(false);
    Frames(6);
    ASSERT_EQ(wind->targetList.size(), 1u);
    // The entry carries the id of the object with the Rigidbody, not that of the collider's own
    // object, which is how two colliders come down to one target.
    EXPECT_EQ(wind->targetList[0].id, balloon->GetInstanceID());
    EXPECT_EQ(Count("WindEffect", "blow"), 1);
    // Not live yet: nothing moves.
    EXPECT_EQ(balloon->GetComponent<platform::Rigidbody>()->velocity(), glm::vec3(0));
    wind->Active();
    const int steps = 25;
    // 25 * 6 / 5 gives 30 frames, half a second. The product comes first and the step count is a
    // multiple of 5, so the integer division loses nothing.
    Frames(steps * 6 / 5);  // 60 frames a second, 50 steps a second
    const float dt = platform::Time::FixedDeltaTime();
    const float perStep = wind->windPower * dt * dt;  // velocity added by one step's push on a mass of 1
    float vx = balloon->GetComponent<platform::Rigidbody>()->velocity().x;
    // The margin of one and a half steps allows for a step falling on either side of the last
    // frame. A push per collider would give about 50 steps' worth instead of 25, far outside it.
    EXPECT_NEAR(vx, steps * perStep, perStep * 1.5f);  // once per step, not once per collider
    EXPECT_EQ(ball->GetComponent<platform::Rigidbody>()->velocity(), glm::vec3(0));
    EXPECT_EQ(pin->GetComponent<platform::Rigidbody>()->velocity(), glm::vec3(0));
    // Cleared: the wind stops.
    wind->FinishGimmick();
    Frames(30);
    // vx was read before the wind was stopped. Another half second of wind would have added about
    // as much again.
    EXPECT_NEAR(balloon->GetComponent<platform::Rigidbody>()->velocity().x, vx, 1e-4f);
}

TEST_F(GimmickTest, ABalloonThatLeavesTheWindIsNoLongerPushedAndIsCaughtAgainOnTheWayBack) {
    auto* wind = Place("templates/gimmick/wind.json", {0, 0, 0})->GetComponent<WindEffect>();
    // Here the wind is live before the balloon exists, so entering alone must be enough to start
    // the push.
    wind->Active();
    SceneObject* balloon = MakeBalloon({0, 0, 0});
    auto* rb = balloon->GetComponent<platform::Rigidbody>();
    Frames(3);
    ASSERT_EQ(wind->targetList.size(), 1u);
    // The balloon is moved by its transform and no exit method is called, so the wind has to
    // notice by itself that it has gone.
    balloon->transform().SetPosition({0, 10, 0});
    Frames(6);
    EXPECT_TRUE(wind->targetList.empty());
    // This clears the speed gained inside the wind, so any velocity seen afterwards would be a new
    // push.
    rb->SetVelocity({0, 0, 0});
    Frames(30);
    EXPECT_EQ(rb->velocity(), glm::vec3(0));
    balloon->transform().SetPosition({1, 0, 0});
    Frames(6);
    EXPECT_EQ(wind->targetList.size(), 1u);
    EXPECT_GT(rb->velocity().x, 0.0f);
    // One blow is counted per entry: the first catch and the return.
    EXPECT_EQ(Count("WindEffect", "blow"), 2);
}

TEST_F(GimmickTest, AnAirRangeTiesTheFirstFlyingBodyToItsRopeKeepingItsSpeedAndThenIsGone) {
    SceneObject* range = Place("templates/gimmick/air_range.json", {0, 0, 0});
    auto* air = range->GetComponent<AirRange>();
    SceneObject* ropeObj = Place("templates/rope/air_rope.json", {0, 4, 0});
    air->myRope = ropeObj->GetComponent<AirRope>();
    Frames(30);
    EXPECT_GT(std::abs(range->transform().eulerAngles().z), 5.0f);  // the marker spins
    SceneObject* ball = Place("stages/parts/ball.json", {-4, 0, 0});
    auto* rb = ball->GetComponent<platform::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({12, 0, 0});
    // At 12 units a second the ball covers 0.2 a frame, so 40 frames would take it from x = -4 to
    // x = 4, right across the range. The limit ends the loop even if nothing is tied.
    for (int i = 0; i < 40 && air->IsArmed(); ++i) Frames(1);
    ASSERT_FALSE(air->IsArmed());
    auto* hang = ball->GetComponent<HangTarget3D>();
    EXPECT_TRUE(hang->IsHang());
    // The bound sits below the entry speed of 12 to leave room for what the rope does to the
    // flight.
    EXPECT_GT(rb->velocity().x, 8.0f);  // still flying at the speed it came in with
    EXPECT_FALSE(range->GetComponent<platform::Collider>()->enabled());
    for (auto* look : range->GetComponentsInChildren<platform::RendererComponent>()) EXPECT_FALSE(look->enabled());
    float angle = range->transform().eulerAngles().z;
    Frames(30);
    EXPECT_FLOAT_EQ(range->transform().eulerAngles().z, angle);  // the spin stopped
    EXPECT_EQ(Count("AirRange", "tie"), 1);
    // A second body passes through untouched.
    air->OnTriggerEnter(Place("stages/parts/ball.json", {0, 0, 0})->GetComponentInChildren<platform::Collider>());
    // The trigger method was called by hand because the range's collider is already disabled. The
    // count shows that the range itself also refuses a second body.
    EXPECT_EQ(Count("AirRange", "tie"), 1);
}

TEST_F(GimmickTest, ABodyRidingAVehicleMovesWithItAndIsPutUnderOyaParentWhenItLeaves) {
    SceneObject* cart = Place("templates/gimmick/vehicle.json", {0, 0, 0});
    auto* vehicle = cart->GetComponent<Vehicle>();
    // With its own sliding off, the cart moves only where the test puts it.
    cart->GetComponent<SliderObj>()->canSlide = false;
    SceneObject* dropOff = platform::CreateObject("DropOff");
    SceneObject* home = platform::CreateObject("Home");
    vehicle->oyaParent = dropOff;
    SceneObject* body = Body({0, 1.2f, 0}, {0, 0, 0});
    body->AddComponent<StageObject>();
    // The body starts under a parent of its own, so that leaving the vehicle can be told apart
    // from going back to where it was.
    body->transform().SetParent(&home->transform(), true);
    Frames(5);
    ASSERT_TRUE(vehicle->IsRiding(body->GetInstanceID()));
    EXPECT_EQ(body->transform().parent(), &cart->transform());
    EXPECT_EQ(Count("Vehicle", "ride"), 1);
    // Only the cart is moved. The body has no velocity, so it can reach x = 2 only as the cart's
    // child.
    cart->transform().SetPosition({2, 0, 0});
    Frames(2);
    EXPECT_NEAR(body->transform().position().x, 2.0f, 0.05f);  // carried along
    Frames(10);
    EXPECT_EQ(Count("Vehicle", "ride"), 1);  // staying inside does not ride it again
    body->transform().SetPosition({2, 8, 0});
    Frames(3);
    EXPECT_FALSE(vehicle->IsRiding(body->GetInstanceID()));
    EXPECT_EQ(body->transform().parent(), &dropOff->transform());  // not back under Home
    EXPECT_EQ(Count("Vehicle", "leave"), 1);
    // A pin never rides.
    SceneObject* pin = Body({2, 1.2f, 0}, {0, 0, 0}, "Target");
    // The pin sits at the same height over the moved cart and gets the same five frames in which
    // the first body was taken aboard.
    Frames(5);
    EXPECT_EQ(pin->transform().parent(), nullptr);
}

TEST_F(GimmickTest, AnAirRangeOnABalloonHandsTheBalloonToTheBodyThatFliesIn) {
    SceneObject* first = Place("stages/parts/ball.json", {-6, 0, 0});
    auto* balloon = Place("templates/gimmick/balloon.json", {-6, 3, 0})->GetComponent<Balloon>();
    balloon->hangTargetTrans = first;
    balloon->PrepareRope();
    SceneObject* range = Place("templates/gimmick/air_range.json", {0, 0, 0});
    // The same field took an AirRope in the earlier test, so the range ties bodies to either kind
    // of rope.
    range->GetComponent<AirRange>()->myRope = balloon;
    SceneObject* second = Place("stages/parts/ball.json", {-3, 0, 0});
    auto* rb = second->GetComponent<platform::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({10, 0, 0});
    // At 10 units a second, 40 frames carry the ball about 6.7 units, from x = -3 to well past the
    // range's centre.
    for (int i = 0; i < 40 && range->GetComponent<AirRange>()->IsArmed(); ++i) Frames(1);
    ASSERT_FALSE(range->GetComponent<AirRange>()->IsArmed());
    EXPECT_EQ(balloon->hangTargetTrans.get(), second);
    EXPECT_TRUE(second->GetComponent<HangTarget3D>()->IsHang());
    // The handover has two sides: the newcomer hangs and the earlier holder does not, so one
    // balloon never counts for two bodies.
    EXPECT_FALSE(first->GetComponent<HangTarget3D>()->IsHang());
}
