// How a pin counts as knocked: contact thresholds, the judge's tilt and height checks, coins of gold
// and crown pins, and a real knock through the physics world.
#include "StageFixture.h"
#include "framework/placement/MapObject.h"
#include "game/stage/GameServices.h"
#include "game/stage/Stage.h"
#include "game/stage/Target2d.h"
#include "game/stage/Target3d.h"
#include "game/stage/TargetModel.h"
#include "game/stage/TargetParent.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/RendererComponent.h"

using platform::SceneObject;

namespace {
// Instantiates a shipped pin part, upright and outside any stage template. Returns nullptr if no
// object was made, so callers that check it fail with a clear message.
Target3d* PinAt(const glm::vec3& position, const char* kind = "pin") {
    SceneObject* obj = platform::Instantiate(
        platform::Resources::Load<platform::Template>(std::string("stages/parts/") + kind + ".json"),
        position, glm::quat(1, 0, 0, 0));
    return obj ? obj->GetComponent<Target3d>() : nullptr;
}

// A bare object with a tag and a place, to which no collider or rigid body is added. The tests
// pass it to OnContact themselves, so the contact speed is exactly the number they choose.
SceneObject* BodyAt(const glm::vec3& position, const char* tag) {
    SceneObject* obj = platform::CreateObject(tag);
    obj->SetTag(tag);
    obj->transform().SetPosition(position);
    return obj;
}
}  // namespace

// Calls OnContact directly with speeds on both sides of each threshold. From above, a ball at 14
// does not count and at 15 does; from below, 14 is enough. Another pin needs 10, so 9.9 fails.
TEST_F(StageTest, ABallKnocksFromFifteenOrFromBelowAndAnotherPinFromTen) {
    struct Case {
        const char* tag;
        float bodyHeight;  // relative to the pin
        float speed;
        bool knocked;
    };
    const Case cases[] = {
        {"StageObject", 1.0f, 14.0f, false},  // slow, from above: resting or sliding over it
        {"StageObject", 0.0f, 14.0f, false},  // at the pin's own height counts as above
        {"StageObject", 1.0f, 15.0f, true},  {"StageObject", -0.5f, 14.0f, true},  // from below
        {"Target", 0.0f, 9.9f, false},       {"Target", 0.0f, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
        // A fresh pin for each case, since a pin that has been counted could not show whether the
        // next contact counts.
        Target3d* pin = PinAt(glm::vec3(0, 0, 0));
        ASSERT_NE(pin, nullptr);
        pin->OnContact(BodyAt(glm::vec3(-0.5f, c.bodyHeight, 0), c.tag), c.speed);
        EXPECT_EQ(pin->IsCollided(), c.knocked);
        platform::Destroy(pin->gameObject());
        // A frame between cases lets the destroyed pin go before another is placed on the same
        // spot.
        Frames(1);
    }
}

TEST_F(StageTest, AKnockThrowsThePinAwayFromTheBallWithTheWeakestPushFromAnotherPin) {
    Target3d* pin = PinAt(glm::vec3(0, 0, 0));
    Frames(1);
    // The body stands to the left, so the push must go towards +x. A speed of 10 is the lowest
    // that counts from another pin, which puts the lerp at its start.
    pin->OnContact(BodyAt(glm::vec3(-1, 0, 0), "Target"), 10.0f);
    Frames(1);
    auto* body = pin->gameObject()->GetComponent<platform::Rigidbody>();
    // t = 0: lerp(8, 35, 0) = 8 along normalised (1, 1, -1), minus one step of gravity.
    glm::vec3 v = body->velocity();
    // 8 / sqrt(3) is about 4.62 on each axis, so the bound of 4 leaves some room for what the
    // physics step takes off.
    EXPECT_GT(v.x, 4.0f);
    EXPECT_LT(v.z, -4.0f);
    // The y part is left out because gravity changes it. The x and z parts together give 8 *
    // sqrt(2/3), about 6.53.
    EXPECT_NEAR(glm::length(glm::vec3(v.x, 0, v.z)), 8.0f * std::sqrt(2.0f / 3.0f), 0.5f);
}

TEST_F(StageTest, AContactWithABlockCountsAPinOnlyWhenItIsUpsideDown) {
    Target3d* pin = PinAt(glm::vec3(0, 0, 0));
    SceneObject* block = BodyAt(glm::vec3(0, -1, 0), "Untagged");
    pin->transform().SetEulerAngles(glm::vec3(0, 0, 85));  // lying, but not upside down
    // Speed 3 is far below the thresholds for balls and pins, and it stays the same for both
    // contacts, so the tilt alone decides the result.
    pin->OnContact(block, 3.0f);
    EXPECT_FALSE(pin->IsCollided());
    pin->transform().SetEulerAngles(glm::vec3(0, 0, 170));
    pin->OnContact(block, 3.0f);
    EXPECT_TRUE(pin->IsCollided());
}

// Sets the poses through the transforms, with no contact involved, and waits for the judge's next
// pass. The angles 85 and 80 lie on either side of the tilt limit; the third pin is upright and
// tests the height check alone.
TEST_F(StageTest, TheJudgeCountsATiltedOrFallenPinWithinHalfASecond) {
    std::string stage = WriteStageTemplate("judge_stage", {"pin", "pin", "pin"});
    BuildScene(WriteLevelTable("judge_normal", "Normal", 2, 2, stage),
               WriteLevelTable("judge_bonus", "Bonus", 2, 1, stage));
    Frames(40);  // the judge has made its first pass
    auto& targets = current().MyTargetParent()->TargetList();
    // The list is indexed below, so a wrong size has to end the test here.
    ASSERT_EQ(targets.size(), 3u);
    // Held still, so only the judge can count them.
    for (auto& t : targets) t->gameObject()->GetComponent<platform::Rigidbody>()->SetIsKinematic(true);
    targets[0]->transform().SetEulerAngles(glm::vec3(0, 0, 85));  // past about 84°
    targets[1]->transform().SetEulerAngles(glm::vec3(0, 0, 80));  // not yet
    targets[2]->transform().SetPosition(glm::vec3(2, -41, 0));    // upright, below -40
    Frames(30);                                                   // 0.5 s
    EXPECT_TRUE(targets[0]->IsCollided());
    EXPECT_FALSE(targets[1]->IsCollided());
    EXPECT_TRUE(targets[2]->IsCollided());
    // Three pins less the tilted one and the fallen one leave one. The knock events must agree:
    // one for each counted pin, with no repeats.
    EXPECT_EQ(current().RemainTargetCount(), 1);
    EXPECT_EQ(Events("knock").size(), 2u);
}

TEST_F(StageTest, RetryTakesTheCrownPinsCoinsBackButKeepsTheGoldPins) {
    std::string stage = WriteStageTemplate("coin_stage", {"gold_pin", "crown_pin", "pin"});
    BuildScene(WriteLevelTable("coin_normal", "Normal", 2, 2, stage),
               WriteLevelTable("coin_bonus", "Bonus", 2, 1, stage));
    NoInterstitialsDue();
    Frames(13);
    auto& targets = current().MyTargetParent()->TargetList();
    // The coins are compared as a difference, so the test does not depend on what the total was
    // beforehand.
    int before = GameServices::TotalEarnMoney();
    targets[0]->OnLyingDown();  // gold: 4
    targets[1]->OnLyingDown();  // crown: 30
    EXPECT_EQ(GameServices::TotalEarnMoney() - before, 34);
    // Retry replaces the stage with a new copy. `targets` refers to the old copy's list and must
    // not be used after this call; the last check asks current() again.
    manager().Retry();
    // 34 earned less the crown pin's 30 leaves the gold pin's 4.
    EXPECT_EQ(GameServices::TotalEarnMoney() - before, 4);
    // The new copy's pins count again from the start.
    EXPECT_EQ(current().RemainTargetCount(), 3);
}

TEST_F(StageTest, ABallThrownAtAPinKnocksItThroughThePhysicsWorld) {
    std::string stage = WriteStageTemplate("throw_stage", {"pin", "pin"});
    BuildScene(WriteLevelTable("throw_normal", "Normal", 2, 2, stage),
               WriteLevelTable("throw_bonus", "Bonus", 2, 1, stage));
    Frames(30);  // the pins settle on the block
    // Settling on the block brings contacts of its own, and these must not count as knocks.
    EXPECT_TRUE(Events("knock").empty());
    auto& targets = current().MyTargetParent()->TargetList();
    glm::vec3 pinPos = targets[0]->transform().position();
    SceneObject* ball =
        platform::Instantiate(platform::Resources::Load<platform::Template>("templates/stage/test_ball.json"),
                              pinPos + glm::vec3(-3, 0.8f, 0), glm::quat(1, 0, 0, 0));
    // The ball starts 3 units to the left, so at 20 units a second it arrives after about 0.15 s,
    // or 9 frames, well within the 30 run below. The speed is also above the 15 a ball needs.
    ball->GetComponent<platform::Rigidbody>()->SetVelocity(glm::vec3(20, 0, 0));
    Frames(30);
    // Fatal, because the first event is read by index below.
    ASSERT_FALSE(Events("knock").empty());
    EXPECT_TRUE(targets[0]->IsCollided());
    EXPECT_EQ(Events("knock")[0]["stage_id"], 0);
}

// Runs the same check for three kinds of pin, each in a world of its own. The kind is part of
// every asset name, so the rounds do not share files.
TEST_F(StageTest, APinThatLeavesTheViewCountsAsKnockedAndDisappearsWhateverItsKind) {
    for (const char* kind : {"pin", "gold_pin", "crown_pin"}) {
        SCOPED_TRACE(kind);
        std::string stage = WriteStageTemplate(std::string("view_") + kind, {kind, "pin"});
        BuildScene(WriteLevelTable(std::string("view_normal_") + kind, "Normal", 2, 2, stage),
                   WriteLevelTable(std::string("view_bonus_") + kind, "Bonus", 2, 1, stage));
        Frames(30);  // the pins stand in view
        auto& targets = current().MyTargetParent()->TargetList();
        ASSERT_EQ(targets.size(), 2u);
        // The list holds base pointers; the cast also proves that the part made a Target3d.
        Target3d* pin = dynamic_cast<Target3d*>(targets[0].get());
        ASSERT_NE(pin, nullptr);
        EXPECT_FALSE(pin->IsCollided());
        // Upright, well above the floor of the play area, but where no camera looks.
        pin->gameObject()->GetComponent<platform::Rigidbody>()->SetIsKinematic(true);
        // The pin is kinematic, so it stays where it is put instead of falling, and neither the
        // tilt nor the height check can be what counts it.
        pin->transform().SetPosition(glm::vec3(60, -5, 0));
        Frames(2);
        EXPECT_TRUE(pin->IsCollided());
        EXPECT_FALSE(pin->gameObject()->activeSelf());
        EXPECT_EQ(current().RemainTargetCount(), 1);
        EXPECT_EQ(Events("knock").size(), 1u);
        // Ends this round's world and starts a clean one, so the event counts begin again at zero.
        // This order keeps the calls paired with the SetUp before the test body and the TearDown
        // after it.
        TearDown();
        SetUp();
    }
}

TEST_F(StageTest, ASkinnedPinWearsOneModelAndChangingItDoesNotCountThePin) {
    std::string stage = WriteStageTemplate("skin_stage", {"pin", "crown_pin", "gold_pin"});
    BuildScene(WriteLevelTable("skin_normal", "Normal", 2, 2, stage),
               WriteLevelTable("skin_bonus", "Bonus", 2, 1, stage));
    Frames(30);
    auto& targets = current().MyTargetParent()->TargetList();
    ASSERT_EQ(targets.size(), 3u);
    // The plain pin and the crown pin take the chosen skin; the gold pin at index 2 is checked
    // after the loop.
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        TargetModel* model = dynamic_cast<Target3d*>(targets[i].get())->Model();
        ASSERT_NE(model, nullptr);
        // Read again in each round, because the skin change in the first round goes to the whole
        // stage and replaces the second pin's model too.
        SceneObject* worn = model->ModelTrans();
        ASSERT_NE(worn, nullptr);
        EXPECT_EQ(worn->transform().parent(), &model->transform());
        EXPECT_NE(worn->GetComponent<TargetPinRenderer>(), nullptr);
        EXPECT_NE(worn->GetComponent<platform::RendererComponent>(), nullptr);
        // A new skin replaces the old look; the old one leaving the view is not a pin leaving it.
        current().OnChangedPinSkin();
        Frames(2);
        ASSERT_NE(model->ModelTrans(), nullptr);
        // `worn` is compared just as an address here. Its object has been replaced and must not be
        // dereferenced.
        EXPECT_NE(model->ModelTrans(), worn);
        // Exactly one renderer means the old look was removed and not left underneath the new one.
        EXPECT_EQ(model->transform().gameObject()->GetComponentsInChildren<TargetPinRenderer>().size(), 1u);
        EXPECT_FALSE(targets[i]->IsCollided());
    }
    // The gold pin keeps its own look.
    TargetModel* gold = dynamic_cast<Target3d*>(targets[2].get())->Model();
    EXPECT_EQ(gold->ModelTrans(), nullptr);
    EXPECT_TRUE(Events("knock").empty());
    EXPECT_EQ(current().RemainTargetCount(), 3);
}

TEST_F(StageTest, A2dPinIsKnockedAwayByABallOrAThrownObjectPassingIntoItsModel) {
    BuildDefaultScene();
    Frames(2);
    struct Case {
        const char* tag;
        bool knocked;
    };
    // The scene is shared by the three cases, so knock events add up and the expected number is a
    // running total: 1, 2, then still 2.
    int knocks = 0;
    for (const Case& c : {Case{"StageObject", true}, Case{"CollideObj", true}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        // The model's box is 0.5 wide around x = 3, so its left face is at 2.75. Without gravity
        // the pin stays there until something pushes it.
        auto tree = nlohmann::json::parse(R"({"name": "Pin2D", "position": [3, 0, 0],
            "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
                           {"type": "Target2d", "fields": {"modelTrans": {"ref": "Model"}}}],
            "children": [{"name": "Model", "components": [{"type": "BoxCollider2D", "fields": {"size": [0.5, 1.5]}}]}]})");
        SceneObject* pin = platform::Instantiate(*platform::Template::FromJson(tree, "pin2d"));
        auto* target = pin->GetComponent<Target2d>();
        // The tree does not ask for a trigger, yet the collider must be one once the pin exists:
        // bodies pass into the model instead of bouncing off it.
        EXPECT_TRUE(pin->transform().Find("Model")->gameObject()->GetComponent<platform::Collider2D>()->isTrigger());
        SceneObject* body = platform::CreateObject("Body");
        body->SetTag(c.tag);
        body->transform().SetPosition(glm::vec3(1, 0, 0));
        auto* rb = body->AddComponent<platform::Rigidbody2D>();
        rb->SetGravityScale(0);
        body->AddComponent<platform::CircleCollider2D>()->SetRadius(0.3f);
        // The circle's edge starts at 1.3, so at speed 10 it covers the 1.45 units to the box in
        // about 9 frames. Within the 20 frames run, an untagged body passes right through.
        rb->SetVelocity({10, 0});
        Frames(20);
        EXPECT_EQ(target->IsCollided(), c.knocked);
        if (c.knocked) {
            ++knocks;
            EXPECT_GT(pin->GetComponent<platform::Rigidbody2D>()->velocity().x, 1.0f);  // away from the body
        }
        EXPECT_EQ(static_cast<int>(Events("knock").size()), knocks);
        // Both go before the next case; a body still flying could otherwise meet the next pin.
        platform::Destroy(pin);
        platform::Destroy(body);
        Frames(1);
    }
}

TEST_F(StageTest, ARichStageGetsItsBackdropBehindIt) {
    // Writes an ordinary stage, reads it back to change its colour type, then saves the result
    // under a second name for the level tables to use.
    nlohmann::json stage =
        platform::Resources::ReadJson(WriteStageTemplate("rich_stage", {"pin", "crown_pin"}));
    stage["components"][0]["fields"]["colorType"] = "Rich";
    std::string rich = WriteTempAsset("rich_stage_colour.json", stage.dump());
    BuildScene(WriteLevelTable("rich_normal", "Normal", 2, 2, rich), WriteLevelTable("rich_bonus", "Bonus", 2, 1, rich));
    Frames(2);
    Vornik::MapObject* backdrop = nullptr;
    // Passing true includes inactive objects, so the backdrop is found whether or not it is
    // switched on.
    for (auto* m : current().gameObject()->GetComponentsInChildren<Vornik::MapObject>(true))
        if (m->MyObjectType() == Vornik::ObjectType::RichBackground) backdrop = m;
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->transform().parent(), &current().transform());
    // An exact comparison works because the offset is expected to be stored as given, not reached
    // by a calculation.
    EXPECT_EQ(backdrop->transform().localPosition(), glm::vec3(0, 0, 1.71f));
    EXPECT_TRUE(Events("error").empty());
}
