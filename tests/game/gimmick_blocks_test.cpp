// Breakable, explosive and moving blocks from their shipped templates: when a crate breaks and when
// it does not, the basket that keeps what is inside, the directional plank bridge, the explosion's
// trigger speed, reach and powers, the slider's turn, the stopper's hold, and a retry rebuilding it all.
#include "GimmickFixture.h"
#include "game/rope/Rope3D.h"
#include "rope_test_scene.h"
#include "game/gimmick/ExplosionBox.h"
#include "game/gimmick/ObjStopper.h"
#include "game/gimmick/SliderObj.h"
#include "game/gimmick/WoodenBasket.h"
#include "game/gimmick/WoodenBox.h"
#include "game/gimmick/WoodenBoxArea.h"
#include "game/rope/HangTarget3D.h"
#include "game/stage/StopJudgement.h"
#include "game/stage/Stage.h"
#include "game/stage/Target3d.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using platform::SceneObject;

TEST_F(GimmickTest, AWoodenBoxBreaksFromItsBreakPowerOnAndOnlyForStageObjects) {
    struct Case {
        const char* tag;
        float speed;
        bool broken;
    };
    const Case cases[] = {{"StageObject", 5.99f, false}, {"StageObject", 6.0f, true}, {"Target", 20.0f, false},
                          {"Untagged", 20.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
        auto* box = Place("templates/gimmick/wooden_box.json", glm::vec3(0))->GetComponent<WoodenBox>();
        ASSERT_EQ(box->breakPower, 6.0f);
        box->OnContactEnter(Contact(Body(glm::vec3(-3, 0, 0), glm::vec3(0), c.tag), glm::vec3(c.speed, 0, 0)));
        EXPECT_EQ(box->IsBroken(), c.broken);
        platform::Destroy(box->gameObject());
        Frames(1);
    }
    EXPECT_EQ(Count("WoodenBox", "break"), 1);
}

TEST_F(GimmickTest, ABallDroppedSlowlyLeavesTheBoxWholeAndFastBreaksItIntoFlyingPlanks) {
    // Dropped from rest through the physics world: 0.5 units of fall is about 3 per second,
    // 3 units about 7.7.
    for (float drop : {0.5f, 3.0f}) {
        SCOPED_TRACE(drop);
        SceneObject* obj = Place("templates/gimmick/wooden_box.json", glm::vec3(0));
        auto* box = obj->GetComponent<WoodenBox>();
        SceneObject* ball = Body(glm::vec3(0, 1.0f + 0.5f + drop, 0), glm::vec3(0), "StageObject", 0.5f, true);
        Frames(110);
        EXPECT_EQ(box->IsBroken(), drop > 1.0f);
        if (box->IsBroken()) {
            // The planks fly as bodies of their own, the ball falls through, and the planks fade away.
            SceneObject* plank = obj->transform().children()[0]->gameObject();
            EXPECT_NE(plank->GetComponent<platform::Rigidbody>(), nullptr);
            EXPECT_LT(ball->transform().position().y, -1.0f);
            for (auto* c : obj->GetComponentsInChildren<platform::Collider>(true)) EXPECT_FALSE(c->enabled());
            Frames(90);
            EXPECT_FALSE(plank->activeSelf());
        } else {
            EXPECT_GT(ball->transform().position().y, 1.0f);
        }
        platform::Destroy(obj);
        platform::Destroy(ball);
        Frames(1);
    }
}

TEST_F(GimmickTest, ABallInsideABasketNeverBreaksItButAHitFromOutsideDoes) {
    SceneObject* obj = Place("templates/gimmick/wooden_basket.json", glm::vec3(0));
    auto* basket = obj->GetComponent<WoodenBasket>();
    // Dropped in from high up: it lands hard, rolls and settles on the basket's bottom.
    SceneObject* ball = Body(glm::vec3(0, 6, 0), glm::vec3(0), "StageObject", 0.5f, true);
    Frames(120);
    EXPECT_FALSE(basket->IsBroken());
    EXPECT_GT(ball->transform().position().y, -1.0f);
    EXPECT_LT(ball->transform().position().y, 1.0f);
    // However hard something inside hits it.
    basket->OnContactEnter(Contact(ball, glm::vec3(0, -30, 0)));
    EXPECT_FALSE(basket->IsBroken());
    // A body hitting it from below, outside.
    basket->OnContactEnter(Contact(Body(glm::vec3(0, -4, 0), glm::vec3(0)), glm::vec3(0, 8, 0)));
    EXPECT_TRUE(basket->IsBroken());
}

TEST_F(GimmickTest, ABallFlyingIntoABasketsOutsideBreaksItInTheWorld) {
    // Hits a stage can give it: a ball falling on the rim, one thrown at a wall. "Inside" is the
    // basket's own hollow, so these count as outside hits and break it.
    struct Case {
        glm::vec3 from, velocity;
    };
    const Case cases[] = {{{1.6f, 4, 0}, {0, -10, 0}}, {{-4, -0.2f, 0}, {12, 0, 0}}, {{4, 0.3f, 0}, {-12, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.x);
        SceneObject* obj = Place("templates/gimmick/wooden_basket.json", glm::vec3(0));
        SceneObject* ball = Body(c.from, c.velocity, "StageObject", 0.5f, true);
        Frames(40);
        EXPECT_TRUE(obj->GetComponent<WoodenBasket>()->IsBroken());
        platform::Destroy(obj);
        platform::Destroy(ball);
        Frames(1);
    }
}

TEST_F(GimmickTest, AnAreaBreaksItsBoxForABodyCrossingItsRightAxisNotForOneAlongIt) {
    SceneObject* obj = Place("templates/gimmick/wooden_plank_bridge.json", glm::vec3(0));
    auto* area = obj->GetComponentInChildren<WoodenBoxArea>();
    struct Case {
        glm::vec3 velocity;
        bool crosses;
    };
    const Case cases[] = {
        {{0, -10, 0}, true},
        {{10, 0, 0}, false},
        {{-10, 0, 0}, false},
        {{10, -4, 0}, false},  // about 22 degrees: along
        {{10, -10, 0}, true},  // 45 degrees: across
        {{0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity.x * 100 + c.velocity.y);
        EXPECT_EQ(area->Crosses(c.velocity), c.crosses);
    }
    // Through the world: a ball rolling along the bridge leaves it whole, one falling onto it breaks it.
    auto* box = obj->GetComponent<WoodenBox>();
    Body(glm::vec3(-5, 0.75f, 0), glm::vec3(8, 0, 0));
    Frames(40);
    EXPECT_FALSE(box->IsBroken());
    Body(glm::vec3(0, 4, 0), glm::vec3(0, -8, 0));
    Frames(30);
    EXPECT_TRUE(box->IsBroken());
}

TEST_F(GimmickTest, AnExplosionBoxGoesOffFromSpeedTwoOfTheContactOrOfItsOwnFall) {
    struct Case {
        const char* tag;
        float contactSpeed, ownSpeed;
        bool explodes;
    };
    const Case cases[] = {{"StageObject", 1.9f, 0.0f, false}, {"StageObject", 2.0f, 0.0f, true},
                          {"Target", 0.5f, 2.0f, true},       {"Target", 0.5f, 1.9f, false},
                          {"Untagged", 30.0f, 30.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.contactSpeed) + " " + std::to_string(c.ownSpeed));
        SceneObject* obj = Place("templates/gimmick/explosion_box.json", glm::vec3(0, 10, 0));
        obj->GetComponent<platform::Rigidbody>()->SetVelocity(glm::vec3(0, -c.ownSpeed, 0));
        auto* box = obj->GetComponent<ExplosionBox>();
        box->OnContactEnter(Contact(Body(glm::vec3(0, 8, 0), glm::vec3(0), c.tag), glm::vec3(0, c.contactSpeed, 0)));
        EXPECT_EQ(box->HasExploded(), c.explodes);
        EXPECT_EQ(obj->activeSelf(), !c.explodes);
        platform::Destroy(obj);
        Frames(1);
    }
}

TEST_F(GimmickTest, TheExplosionKnocksPinsWithinHalfItsRadiusHarderFurtherOut) {
    SceneObject* obj = Place("templates/gimmick/explosion_box.json", glm::vec3(0, 0, 0));
    auto* box = obj->GetComponent<ExplosionBox>();
    obj->GetComponent<platform::Rigidbody>()->SetIsKinematic(true);
    // Power from the minimum at the centre to the maximum at the full radius.
    EXPECT_FLOAT_EQ(box->PowerAt(glm::vec3(0)), 15.0f);
    EXPECT_FLOAT_EQ(box->PowerAt(glm::vec3(2.5f, 0, 0)), 25.0f);
    EXPECT_FLOAT_EQ(box->PowerAt(glm::vec3(0, 9, 0)), 35.0f);
    auto pinAt = [&](float x) {
        SceneObject* pin = Place("stages/parts/pin.json", glm::vec3(x, -0.6f, 0));
        pin->GetComponent<platform::Rigidbody>()->SetIsKinematic(true);
        return pin->GetComponent<Target3d>();
    };
    Target3d* near = pinAt(1.2f);
    Target3d* edge = pinAt(-2.3f);
    Target3d* far = pinAt(3.4f);  // inside the radius, outside the half searched
    Frames(1);
    for (Target3d* pin : {near, edge, far}) pin->gameObject()->GetComponent<platform::Rigidbody>()->SetIsKinematic(false);
    box->Detonate();
    EXPECT_TRUE(near->IsCollided());
    EXPECT_TRUE(edge->IsCollided());
    EXPECT_FALSE(far->IsCollided());
    Frames(1);
    // The push is the unnormalised offset times the power: the further pin flies faster, and none
    // gets more than about the midpoint power per unit of offset.
    float vNear = glm::length(near->gameObject()->GetComponent<platform::Rigidbody>()->velocity());
    float vEdge = glm::length(edge->gameObject()->GetComponent<platform::Rigidbody>()->velocity());
    EXPECT_GT(vEdge, vNear);
    EXPECT_LT(vEdge, 2.4f * 25.0f + 2.0f);
    EXPECT_EQ(Count("ExplosionBox", "explode"), 1);
}

TEST_F(GimmickTest, ASliderOfDistanceFiveAtTenTurnsAfterHalfASecondAndComesBack) {
    SceneObject* obj = Place("templates/gimmick/slider.json", glm::vec3(0, 0, 0));
    auto* slider = obj->GetComponent<SliderObj>();
    slider->distance = 5.0f;
    slider->slideSpeed = 10.0f;
    // The body follows its kinematic moves one frame behind.
    Frames(30);
    EXPECT_EQ(Count("SliderObj", "reverse"), 0);
    EXPECT_NEAR(obj->transform().position().x, 4.83f, 0.2f);
    Frames(1);  // 0.5 s gone: 5 units covered, the next step turns it
    EXPECT_EQ(Count("SliderObj", "reverse"), 1);
    Frames(31);  // back at the start, the overshoot carried into the way back, and turning again
    EXPECT_NEAR(obj->transform().position().x, 0.0f, 0.2f);
    EXPECT_EQ(Count("SliderObj", "reverse"), 2);
    // Many round trips later it still shuttles between its two ends: no drift.
    float low = 10, high = -10;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        low = std::min(low, obj->transform().position().x);
        high = std::max(high, obj->transform().position().x);
    }
    EXPECT_NEAR(low, 0.0f, 0.2f);
    EXPECT_NEAR(high, 5.0f, 0.2f);
}

TEST_F(GimmickTest, TheExplosionPushesBodiesAwayAndHandsOnItsStopJudgementFlags) {
    struct Case {
        bool give, erase;
        bool judged;  // the ball is tracked (has a stop judgement) afterwards
    };
    const Case cases[] = {{false, false, false}, {true, false, true}, {true, true, true}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.give) + std::to_string(c.erase));
        SceneObject* obj = Place("templates/gimmick/explosion_box.json", glm::vec3(0, 0, 0));
        obj->GetComponent<platform::Rigidbody>()->SetIsKinematic(true);
        auto* box = obj->GetComponent<ExplosionBox>();
        box->giveStopJudgementOnExplodedStageObj = c.give;
        box->eraseStopJudgementOnExplodedStageObj = c.erase;
        // A body as the game makes them: its collider on a child, its StageObject on the parent.
        SceneObject* ball = platform::CreateObject("Ball");
        ball->transform().SetPosition(glm::vec3(-2, 0, 0));
        ball->AddComponent<platform::Rigidbody>()->SetUseGravity(false);
        auto* hang = ball->AddComponent<HangTarget3D>();
        SceneObject* model = Body(glm::vec3(-2, 0, 0), glm::vec3(0));
        platform::Destroy(model->GetComponent<platform::Rigidbody>());
        model->transform().SetParent(&ball->transform());
        SceneObject* crate = Place("templates/gimmick/box.json", glm::vec3(2, 0, 0));
        crate->GetComponent<platform::Rigidbody>()->SetUseGravity(false);
        Frames(2);
        box->Detonate();
        Frames(1);
        EXPECT_EQ(hang->HasStopJudgement(), c.judged);
        EXPECT_EQ(ball->GetComponent<StopJudgement>() != nullptr, c.judged);
        // Pushed away from the centre with the power of its distance (2 of 5: 23 per unit of offset).
        glm::vec3 v = ball->GetComponent<platform::Rigidbody>()->velocity();
        EXPECT_NEAR(v.x, -2.0f * 23.0f, 2.0f);
        // The crate ignores the flags, and is pushed as well.
        EXPECT_GT(crate->GetComponent<platform::Rigidbody>()->velocity().x, 30.0f);
        for (SceneObject* o : {obj, ball, crate}) platform::Destroy(o);
        Frames(1);
    }
}

TEST_F(GimmickTest, AnExplosionBoxOnARopeCutsTheRopeAsItGoesOff) {
    SceneObject* obj = Place("templates/gimmick/explosion_box.json", glm::vec3(0, 0, 0));
    auto* hang = obj->AddComponent<HangTarget3D>();
    RopeScene::MakeRope({0, 5}, obj)->CreateNode();
    Frames(10);
    ASSERT_TRUE(hang->IsHang());
    obj->GetComponent<ExplosionBox>()->Detonate();
    EXPECT_FALSE(hang->IsHang());
    EXPECT_FALSE(obj->activeSelf());
}
