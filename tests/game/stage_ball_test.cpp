// Balls out of play: the retry offer when the last ball rests or falls out, and the bonus stage's
// ball count.
#include "StageFixture.h"
#include "framework/panel/GamePanel.h"
#include "game/rope/BallModel.h"
#include "game/rope/HangTarget3D.h"
#include "game/reward/LevelClearPanel.h"
#include "game/stage/BonusStage.h"
#include "game/stage/GameServices.h"
#include "game/stage/RemainBallIconList.h"
#include "game/stage/StageIconList.h"
#include "game/stage/StopJudgement.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Template.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "ui/text/LevelText.h"

using platform::SceneObject;

namespace {
// Takes balls out of play by rest, by fall and by release from the rope, and checks what the stage
// does next. A normal stage answers a lost ball with the retry offer, unless it is already
// cleared. A bonus stage hangs the next ball instead, and ends cleared when the last is gone. The
// tests place templates unrotated in a scene built by the shared stage fixture, step frames, and
// read the traced events along with the state of the objects.
SceneObject* Spawn(const char* path, const glm::vec3& position) {
    return platform::Instantiate(platform::Resources::Load<platform::Template>(path), position,
                                 glm::quat(1, 0, 0, 0));
}
}  // namespace

TEST_F(StageTest, ABallComingToRestOnABlockOffersTheRetry) {
    BuildDefaultScene();
    Frames(1);
    SceneObject* ball = Spawn("templates/stage/test_ball.json", glm::vec3(4, -4.5f, 0));
    // The test adds the judgement itself and starts it with Act; 60 frames then give the ball one
    // second to settle and be judged.
    ball->AddComponent<StopJudgement>()->Act(1.0f);
    Frames(60);
    ASSERT_EQ(Events("retry_offered").size(), 1u);
    EXPECT_EQ(Events("retry_offered")[0]["stage_id"], 0);
    EXPECT_TRUE(RetryOffered());
    EXPECT_EQ(ball->GetComponent<StopJudgement>(), nullptr);  // it no longer tracks the ball
    // Clearing the stage hides the offer again.
    ClearCurrentStage();
    EXPECT_FALSE(RetryOffered());
}

TEST_F(StageTest, ABallFallingOutOfThePlayAreaOffersTheRetryButNotOnAClearedStage) {
    BuildDefaultScene();
    Frames(1);
    Spawn("templates/stage/frame_out.json", glm::vec3(0, -22, 0));
    // The ball starts ten units above the frame-out object, and 120 frames give it two seconds to
    // fall.
    Spawn("templates/stage/test_ball.json", glm::vec3(8, -12, 0));
    Frames(120);
    ASSERT_EQ(Events("retry_offered").size(), 1u);
    ClearCurrentStage();
    Spawn("templates/stage/test_ball.json", glm::vec3(-8, -12, 0));
    Frames(120);
    // The events pile up over the test, so a count still at 1 means the second ball brought no
    // offer.
    EXPECT_EQ(Events("retry_offered").size(), 1u);
}

TEST_F(StageTest, AShippedBonusStageRevivesAFreshBallOnItsRopeThenEndsClearedWithTheClaimButton) {
    // Has to be stored before the scene is built, as the level type is chosen then. Both tables
    // get two levels, since a table with one is refused on loading.
    GameServices::SaveBool(ThisStageManager::IsBonusStageKey, true);
    std::string normal = WriteStageTemplate("revive_normal_stage", {"pin", "pin"});
    BuildScene(WriteLevelTable("revive_normal", "Normal", 2, 2, normal),
               WriteLevelTable("revive_bonus", "Bonus", 2, 1, "stages/bonus/bonus0.json"));
    Frames(2);
    auto* bonus = dynamic_cast<BonusStage*>(manager().CurrentStage());
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(gamePanel().levelText->CurrentText(), "BONUS LEVEL");

    // A released ball pushed clear of the pins ends on or below the floor; the next hangs on the rope.
    auto throwClear = [&](SceneObject* ball) {
        auto* body = ball->GetComponent<HangTarget3D>();
        // A failed assertion in a lambda leaves the lambda and not the test, so the caller goes on
        // to its own checks.
        ASSERT_TRUE(body->IsHang());
        body->ReleaseAll();  // as a cut through its rope does
        // Set after the release, when the rope no longer holds the ball back.
        body->myRb->SetVelocity(glm::vec3(2.5f, 0, 0));
    };
    // Looks before each frame and gives up after 600, which is 10 s. Giving up is no failure in
    // itself, so each call is followed by a check of the state it waited for.
    auto runUntil = [&](auto done) {
        for (int i = 0; i < 600 && !done(); ++i) Frames(1);
    };
    // The exact counts matter: a second judgement, model or joint would mean that parts had been
    // added twice.
    auto expectFreshBall = [](SceneObject* ball) {
        auto* body = ball->GetComponent<HangTarget3D>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsHang());
        EXPECT_EQ(ball->GetComponents<StopJudgement>().size(), 1u);
        EXPECT_TRUE(body->HasStopJudgement());
        EXPECT_EQ(ball->GetComponentsInChildren<BallModel>(true).size(), 1u);
        EXPECT_TRUE(ball->GetComponents<platform::HingeJoint>().size() == 1u);
    };

    SceneObject* first = bonus->CurrentUseTarget();
    ASSERT_NE(first, nullptr);
    expectFreshBall(first);
    throwClear(first);
    runUntil([&] { return bonus->RemainCount() < 2; });
    ASSERT_EQ(bonus->RemainCount(), 1);
    EXPECT_EQ(scene().FindObjectOfType<RemainBallIconList>()->RemainShown(), 1);
    SceneObject* second = bonus->CurrentUseTarget();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    Frames(1);  // the rope is built again around it
    expectFreshBall(second);
    // Losing a ball while another is left must not end the stage.
    EXPECT_TRUE(Events("stage_clear").empty());

    throwClear(second);
    runUntil([&] { return !Events("level_clear").empty(); });
    EXPECT_EQ(scene().FindObjectOfType<RemainBallIconList>()->RemainShown(), 0);
    EXPECT_EQ(Events("stage_clear").size(), 1u);
    EXPECT_EQ(Events("level_clear").size(), 1u);
    // The bonus level has a single stage, so the clear of the stage is also that of the level. It
    // ends with the claim button, and no retry is offered for the lost balls.
    EXPECT_TRUE(scene().FindObjectOfType<LevelClearPanel>(true)->ShowClaimButton());
    EXPECT_TRUE(Events("retry_offered").empty());
}
