// Launchers and pushers from their shipped templates: cannon bursts and their counts, the key shot,
// warp pipes that never send a body straight back, the glove that pushes only while out, and springs
// that throw only stage objects (and, on a slider, stop it for a second).
#include "GimmickFixture.h"
#include "game/gimmick/ClayPipeObj.h"
#include "game/gimmick/KeyCannonObj.h"
#include "game/gimmick/PunchGlove.h"
#include "game/gimmick/PuncherObj.h"
#include "game/gimmick/RhythmCannonObj.h"
#include "game/gimmick/SliderObj.h"
#include "game/gimmick/SliderSping.h"
#include "game/gimmick/Spring.h"
#include "game/stage/StageObject.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using platform::SceneObject;

namespace {
std::vector<nlohmann::json> Fires(const std::vector<nlohmann::json>& lines) {
    std::vector<nlohmann::json> out;
    for (const auto& l : lines)
        if (l.value("action", "") == "fire") out.push_back(l);
    return out;
}
}  // namespace

TEST_F(GimmickTest, ARhythmCannonOfSevenInBurstsOfFiveFiresTwoWholeBurstsOnlyOnceLive) {
    SceneObject* obj = Place("templates/gimmick/rhythm_cannon.json", glm::vec3(0, 0, 0));
    auto* cannon = obj->GetComponent<RhythmCannonObj>();
    cannon->maxCountOfSpawn = 7;
    cannon->spawnCountOnOnce = 5;
    Frames(60);
    EXPECT_EQ(Count("RhythmCannonObj", "fire"), 0);  // idle until its stage is live
    cannon->Active();
    Frames(60 * 10);
    EXPECT_EQ(Count("RhythmCannonObj", "fire"), 10);
    EXPECT_EQ(cannon->ShotCount(), 10);
    EXPECT_FALSE(cannon->IsFiring());
    // Shots fly out along the cannon's up axis.
    auto* spawner = obj->GetComponent<Vornik::Spawner>();
    EXPECT_EQ(spawner->PoolSize(), 10);
}

TEST_F(GimmickTest, AKeyCannonFiresTheKeySecondInEveryBurstWithoutSpinAndStopsWhenCleared) {
    SceneObject* obj = Place("templates/gimmick/key_cannon.json", glm::vec3(0, 0, 0));
    auto* cannon = obj->GetComponent<KeyCannonObj>();
    ASSERT_EQ(cannon->putKeyTimingNum, 2);
    cannon->Active();
    // The key leaves the barrel without spin; the shots of the burst spin as they fly.
    for (int i = 0; i < 600 && Fires(Events("gimmick")).size() < 2; ++i) Frames(1);
    Frames(2);
    auto* keys = cannon->keySpawner.get();
    ASSERT_EQ(keys->PoolSize(), 1);
    EXPECT_LT(glm::length(keys->GetCurrentActiveObjList()[0]->GetComponent<platform::Rigidbody>()->angularVelocity()), 0.5f);
    for (int i = 0; i < 600 && Fires(Events("gimmick")).size() < 5; ++i) Frames(1);
    Frames(5);
    ASSERT_EQ(cannon->objSpawner->PoolSize(), 4);
    for (SceneObject* shot : cannon->objSpawner->GetCurrentActiveObjList())
        EXPECT_GT(glm::length(shot->GetComponent<platform::Rigidbody>()->angularVelocity()), 3.0f);
    Frames(60 * 6);
    auto fires = Fires(Events("gimmick"));
    ASSERT_EQ(fires.size(), 10u);  // two bursts of five
    for (size_t i = 0; i < fires.size(); ++i) EXPECT_EQ(fires[i].value("item", ""), i % 5 == 1 ? "key" : "") << i;
    cannon->maxCountOfSpawn = 60;
    cannon->Active();
    Frames(30);
    cannon->FinishGimmick();  // the stage was cleared
    int fired = cannon->ShotCount();
    Frames(300);
    EXPECT_EQ(cannon->ShotCount(), fired);
}

class PipeTest : public GimmickTest {
  protected:
    void SetUp() override {
        GimmickTest::SetUp();
        // The first pipe's mouth points up, the second's right.
        a = Place("templates/gimmick/pipe.json", glm::vec3(-5, 0, 0), 90)->GetComponent<ClayPipeObj>();
        b = Place("templates/gimmick/pipe.json", glm::vec3(5, 0, 0), 0)->GetComponent<ClayPipeObj>();
        a->exitObj = b;
        b->exitObj = a;
        Frames(1);
    }
    SceneObject* Thing(const glm::vec3& at, const glm::vec3& velocity) {
        SceneObject* body = Body(at, velocity);
        body->AddComponent<StageObject>();
        return body;
    }
    ClayPipeObj *a = nullptr, *b = nullptr;
};

TEST_F(PipeTest, ABodyComesOutOfThePairWithItsSpeedAndIsNotSentBackUntilItHasLeftThatMouth) {
    SceneObject* body = Thing(glm::vec3(-5, 4, 0), glm::vec3(0, -6, 0));
    for (int i = 0; i < 60 && Count("ClayPipeObj", "warp") == 0; ++i) Frames(1);
    ASSERT_EQ(Count("ClayPipeObj", "warp"), 1);
    Frames(2);
    auto* rb = body->GetComponent<platform::Rigidbody>();
    // Out of b's mouth along b's right axis, 1.5 in front of it, at the speed it went in with.
    EXPECT_NEAR(body->transform().position().x, 5 + ClayPipeObj::kExitOffset + 6.0f / 60 * 2, 0.35f);
    EXPECT_NEAR(body->transform().position().y, 0.0f, 0.1f);
    EXPECT_NEAR(rb->velocity().x, 6.0f, 0.3f);
    EXPECT_TRUE(b->IsPermission(body->GetInstanceID()));
    Frames(40);  // it has flown out of b's trigger, still only warped once
    EXPECT_EQ(Count("ClayPipeObj", "warp"), 1);
    EXPECT_FALSE(b->IsPermission(body->GetInstanceID()));
    // Thrown back into b's mouth after leaving it: warped again, out of a.
    rb->SetVelocity(glm::vec3(-6, 0, 0));
    for (int i = 0; i < 90 && Count("ClayPipeObj", "warp") == 1; ++i) Frames(1);
    EXPECT_EQ(Count("ClayPipeObj", "warp"), 2);
    Frames(2);
    EXPECT_NEAR(body->transform().position().x, -5.0f, 0.1f);
    EXPECT_GT(body->transform().position().y, 1.4f);
    EXPECT_GT(rb->velocity().y, 5.5f);
}

TEST_F(PipeTest, ABodyAtRestInAPipeComesOutOfThePairAtRest) {
    SceneObject* body = Thing(glm::vec3(-5, 0.8f, 0), glm::vec3(0));
    Frames(3);
    ASSERT_EQ(Count("ClayPipeObj", "warp"), 1);
    // The exit pipe bulges as it pushes the body out; the entry pipe does not.
    Frames(4);
    EXPECT_GT(b->transform().Find("Body")->localScale().x, 1.05f);
    EXPECT_FLOAT_EQ(a->transform().Find("Body")->localScale().x, 1.0f);
    EXPECT_NEAR(body->transform().position().x, 5 + ClayPipeObj::kExitOffset, 0.05f);
    EXPECT_LT(glm::length(body->GetComponent<platform::Rigidbody>()->velocity()), 1e-3f);
    Frames(30);
    EXPECT_EQ(Count("ClayPipeObj", "warp"), 1);  // resting in b's mouth, where it came out
}

TEST_F(GimmickTest, AGlovePushesOnlyWhileOutButThenOnEveryStepOfContact) {
    SceneObject* obj = Place("templates/gimmick/puncher.json", glm::vec3(0, 0, 0));
    auto* glove = obj->GetComponentInChildren<PunchGlove>();
    auto* puncher = obj->GetComponent<PuncherObj>();
    Frames(1);
    EXPECT_FLOAT_EQ(glove->power, puncher->punchPower);
    SceneObject* pin = Body(glm::vec3(2.6f, 0, 0), glm::vec3(0), "Target");
    auto* rb = pin->GetComponent<platform::Rigidbody>();
    ASSERT_FALSE(glove->isPunch);
    glove->OnContactEnter(Contact(pin, glm::vec3(0)));
    glove->OnContactStay(Contact(pin, glm::vec3(0)));
    EXPECT_LT(glm::length(rb->velocity()), 1e-4f);
    glove->isPunch = true;
    glove->OnContactEnter(Contact(pin, glm::vec3(0)));
    glove->OnContactStay(Contact(pin, glm::vec3(0)));
    glove->OnContactStay(Contact(pin, glm::vec3(0)));
    // Along the glove's forward axis, the puncher's right.
    EXPECT_NEAR(rb->velocity().x, 3 * puncher->punchPower, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-3f);
    glove->isPunch = false;
    platform::Destroy(pin);
    Frames(1);
    // The real cycle: a ball sitting in the glove's way is punched off when the glove shoots out.
    SceneObject* ball = Body(glm::vec3(PuncherObj::kGloveReach + 1.5f, 0, 0), glm::vec3(0));
    Frames(static_cast<int>(puncher->duration * 60) - 5);
    EXPECT_EQ(Count("PuncherObj", "punch"), 0);
    EXPECT_LT(glm::length(ball->GetComponent<platform::Rigidbody>()->velocity()), 1e-3f);
    Frames(30);
    EXPECT_EQ(Count("PuncherObj", "punch"), 1);
    EXPECT_GT(ball->GetComponent<platform::Rigidbody>()->velocity().x, 5.0f);
}

TEST_F(GimmickTest, ASpringThrowsAStageObjectUpAndIgnoresAnythingElse) {
    int bounces = 0;
    for (const char* tag : {"StageObject", "Untagged"}) {
        SCOPED_TRACE(tag);
        SceneObject* obj = Place("templates/gimmick/spring.json", glm::vec3(0, 0, 0));
        SceneObject* ball = Body(glm::vec3(0, 3, 0), glm::vec3(0), tag, 0.5f, true);
        float highest = -10;
        bool landed = false;
        // Until the thrown ball turns back down (it would land and be thrown again).
        for (int i = 0; i < 150; ++i) {
            Frames(1);
            float y = ball->transform().position().y;
            if (y < 1.0f) landed = true;
            if (landed) highest = std::max(highest, y);
            if (highest > 1.0f && ball->GetComponent<platform::Rigidbody>()->velocity().y < 0.0f) break;
        }
        bool thrown = std::string(tag) == "StageObject";
        EXPECT_EQ(Count("Spring", "bounce") - bounces, thrown ? 1 : 0);
        bounces = Count("Spring", "bounce");
        // The spring's push over one physics step, then a climb against the world's pull.
        const float speed = obj->GetComponent<Spring>()->springPower * platform::Time::kFixedDeltaTime;
        const float rise = speed * speed / (2.0f * -platform::PhysicsWorld::Get().settings().gravity.y);
        if (thrown)
            EXPECT_GT(highest, 0.6f * rise);
        else
            EXPECT_LT(highest, 1.0f);
        platform::Destroy(obj);
        platform::Destroy(ball);
        Frames(1);
    }
}

TEST_F(GimmickTest, ASpringOnASliderStopsItForASecondThenGoesBackToItsPlaceOnIt) {
    SceneObject* obj = Place("templates/gimmick/slider_spring.json", glm::vec3(0, 0, 0));
    auto* slider = obj->GetComponent<SliderObj>();
    auto* spring = obj->GetComponentInChildren<SliderSping>();
    ASSERT_EQ(spring->sliderObj.get(), slider);
    Frames(20);
    float x = obj->transform().position().x;
    EXPECT_GT(x, 0.5f);
    glm::vec3 local = spring->transform().localPosition();
    SceneObject* ball = Body(spring->transform().position() + glm::vec3(0, 2, 0), glm::vec3(0, -5, 0));
    spring->OnContactEnter(Contact(ball, glm::vec3(0, 5, 0)));
    EXPECT_FALSE(slider->canSlide);
    Frames(55);
    EXPECT_NEAR(obj->transform().position().x, x, 0.2f);  // held
    Frames(10);
    EXPECT_TRUE(slider->canSlide);
    EXPECT_NEAR(glm::distance(spring->transform().localPosition(), local), 0.0f, 1e-4f);
    Frames(20);
    EXPECT_GT(obj->transform().position().x, x + 0.5f);  // moving on
}
