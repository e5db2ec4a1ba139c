// When the retry is offered: only once the pins a ball set moving have come to rest, never on a
// stage that has been won (not while the pins still fall, not while the view slides on), never in
// a bonus level; and a retry asked for on a won stage or in a bonus level changes nothing.
#include "StageFixture.h"
#include "framework/panel/GamePanel.h"
#include "game/stage/BaseTarget.h"
#include "game/stage/GameServices.h"
#include "game/stage/LevelTable.h"
#include "game/stage/Stage.h"
#include "game/stage/StopJudgement.h"
#include "game/stage/TargetParent.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody.h"

using platform::SceneObject;

namespace {

SceneObject* Spawn(const char* path, const glm::vec3& position) {
    return platform::Instantiate(platform::Resources::Load<platform::Template>(path), position,
                                 glm::quat(1, 0, 0, 0));
}

class RetryOfferTest : public StageTest {
  protected:
    // A ball of the test's own that comes to rest on the stage's block at once.
    void RestABall() {
        SceneObject* ball = Spawn("templates/stage/test_ball.json", glm::vec3(4, -4.5f, 0));
        ball->AddComponent<StopJudgement>()->Act(1.0f);
    }
    // The first pin of the stage in play, spun about its upright axis for `frames` frames: it stays
    // standing but is still moving.
    void SpinAPin(int frames) {
        BaseTarget* pin = current().MyTargetParent()->TargetList().front().get();
        auto* rb = pin->gameObject()->GetComponent<platform::Rigidbody>();
        for (int i = 0; i < frames; ++i) {
            rb->SetAngularVelocity(glm::vec3(0, 3, 0));
            Frames(1);
        }
    }
    // The shipped side trigger, on the stage in play; the shipped ball, falling through it.
    void BallThroughARetrySide() {
        SceneObject* side = Spawn("stages/parts/retry_side.json", current().transform().position() + glm::vec3(6, 0, 0));
        side->transform().SetParent(&current().transform());
        Spawn("stages/parts/ball.json", current().transform().position() + glm::vec3(6, 4, 0));
    }
};

}  // namespace

TEST_F(RetryOfferTest, TheOfferWaitsUntilThePinsHaveSettled) {
    BuildDefaultScene();
    Frames(1);
    RestABall();
    SpinAPin(120);  // the ball came to rest long ago
    EXPECT_TRUE(current().AnyPinMoving());
    EXPECT_TRUE(Events("retry_offered").empty());
    EXPECT_FALSE(RetryOffered());
    // The pin comes to rest: the offer follows within the target judge's next pass.
    BaseTarget* pin = current().MyTargetParent()->TargetList().front().get();
    auto* rb = pin->gameObject()->GetComponent<platform::Rigidbody>();
    rb->SetAngularVelocity(glm::vec3(0.0f));
    rb->SetVelocity(glm::vec3(0.0f));
    Frames(2);
    EXPECT_FALSE(current().AnyPinMoving());
    Frames(2 * 30);
    ASSERT_EQ(Events("retry_offered").size(), 1u);
    EXPECT_TRUE(RetryOffered());
}

TEST_F(RetryOfferTest, PinsThatClearTheStageWhileTheyMoveLeaveNoOfferBehind) {
    BuildDefaultScene();
    Frames(1);
    RestABall();
    SpinAPin(30);
    ClearCurrentStage();  // the falling pins knock the last ones
    Frames(60 * 6);
    EXPECT_TRUE(Events("retry_offered").empty());
    EXPECT_FALSE(RetryOffered());
}

TEST_F(RetryOfferTest, ARetrySideOffersTheRetryOnTheLiveStageButNotOnceItIsWon) {
    BuildDefaultScene();
    Frames(1);
    BallThroughARetrySide();
    Frames(90);
    ASSERT_EQ(Events("retry_offered").size(), 1u);
    ClearCurrentStage();
    EXPECT_FALSE(RetryOffered());
    // A ball thrown out of the won stage while the next one is on its way.
    BallThroughARetrySide();
    Frames(90);
    EXPECT_EQ(Events("retry_offered").size(), 1u);
    EXPECT_FALSE(RetryOffered());
}

TEST_F(RetryOfferTest, ARetrySideOffersNothingInABonusLevel) {
    // The shipped bonus stage, with a side trigger added as older stage files had one.
    GameServices::SaveBool(ThisStageManager::IsBonusStageKey, true);
    std::string normal = WriteStageTemplate("offer_stage", {"pin", "pin"});
    BuildScene(WriteLevelTable("offer_normal", "Normal", 2, 4, normal),
               WriteLevelTable("offer_bonus", "Bonus", 2, 1, "stages/bonus/bonus0.json"));
    Frames(1);
    ASSERT_EQ(manager().MyLevelType(), LevelType::Bonus);
    BallThroughARetrySide();
    Frames(90);
    EXPECT_TRUE(Events("retry_offered").empty());
    EXPECT_FALSE(RetryOffered());
}

TEST_F(RetryOfferTest, TheShippedBonusStagesHaveNoRetrySidesAndTheNormalOnesDo) {
    for (const char* path : {"levels/BonusLevelTable.json", "levels/NormalLevelTable.json"}) {
        const auto table = platform::Resources::Load<LevelTable>(path);
        ASSERT_TRUE(table) << path;
        const bool bonus = table->levelType == LevelType::Bonus;
        for (const LevelInfo& level : table->levelInfoList)
            for (const std::string& path : level.stageList) {
                SceneObject* stage = platform::Instantiate(platform::Resources::Load<platform::Template>(path));
                ASSERT_NE(stage, nullptr) << path;
                EXPECT_EQ(stage->GetComponentsInChildren<RetryTrigger>(true).empty(), bonus) << path;
                platform::Destroy(stage);
            }
        Frames(1);
    }
}

TEST_F(RetryOfferTest, ARetryAskedForOnAWonStageOrInABonusLevelChangesNothing) {
    BuildDefaultScene();
    Frames(1);
    ClearCurrentStage();  // the stage manager waits for the interstitial before the next stage
    manager().Retry();
    Frames(2);
    EXPECT_TRUE(Events("retry").empty());
    EXPECT_EQ(Events("stage_built").size(), 1u);  // not built again
    RunUntilLive();
    EXPECT_EQ(Events("stage_live").size(), 2u);  // the next stage came as after any clear
    EXPECT_TRUE(Events("retry").empty());

    TearDown();
    SetUp();
    GameServices::SaveBool(ThisStageManager::IsBonusStageKey, true);
    BuildDefaultScene();
    Frames(1);
    manager().Retry();
    Frames(2);
    EXPECT_TRUE(Events("retry").empty());
    EXPECT_EQ(Events("stage_built").size(), 1u);
}
