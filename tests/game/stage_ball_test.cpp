// Balls out of play: the retry offer when the last ball rests or falls out, and the bonus stage's
// ball count.
#include "StageFixture.h"
#include "framework/panel/GamePanel.h"
#include "game/stage/BonusStage.h"
#include "game/stage/GameServices.h"
#include "game/stage/StageIconList.h"
#include "game/stage/StopJudgement.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Template.h"
#include "ui/text/LevelText.h"

using platform::SceneObject;

namespace {
SceneObject* Spawn(const char* path, const glm::vec3& position) {
    return platform::Instantiate(platform::Resources::Load<platform::Template>(path), position,
                                 glm::quat(1, 0, 0, 0));
}
}  // namespace

TEST_F(StageTest, ABallComingToRestOnABlockOffersTheRetry) {
    BuildDefaultScene();
    Frames(1);
    SceneObject* ball = Spawn("templates/stage/test_ball.json", glm::vec3(4, -4.5f, 0));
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
    Spawn("templates/stage/test_ball.json", glm::vec3(8, -12, 0));
    Frames(120);
    ASSERT_EQ(Events("retry_offered").size(), 1u);
    ClearCurrentStage();
    Spawn("templates/stage/test_ball.json", glm::vec3(-8, -12, 0));
    Frames(120);
    EXPECT_EQ(Events("retry_offered").size(), 1u);
}

TEST_F(StageTest, ABonusStageRevivesItsBallOnceThenEndsClearedWithTheClaimButton) {
    GameServices::SaveBool(ThisStageManager::IsBonusStageKey, true);
    BuildDefaultScene();
    Frames(1);
    auto* bonus = dynamic_cast<BonusStage*>(manager().CurrentStage());
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(gamePanel().levelText->CurrentText(), "BONUS LEVEL");
    SceneObject* first = bonus->CurrentUseTarget();
    ASSERT_NE(first, nullptr);
    bonus->OnFrameOutBall();
    EXPECT_EQ(bonus->RemainCount(), 1);
    EXPECT_EQ(scene().FindObjectOfType<RemainBallIconList>()->RemainShown(), 1);
    ASSERT_NE(bonus->CurrentUseTarget(), first);
    EXPECT_EQ(bonus->CurrentUseTarget()->transform().position(), glm::vec3(0, 2, 0));
    EXPECT_TRUE(Events("stage_clear").empty());
    bonus->OnStoppedBall();
    EXPECT_EQ(scene().FindObjectOfType<RemainBallIconList>()->RemainShown(), 0);
    EXPECT_EQ(Events("stage_clear").size(), 1u);
    EXPECT_EQ(Events("level_clear").size(), 1u);
    EXPECT_TRUE(GameServices::ShowClaimButton());
    EXPECT_TRUE(Events("retry_offered").empty());
}
