// The in-play HUD on the shipped canvas: one dot per stage with the crown last, dots filling as
// stages clear, and the bonus level's two ball icons in place of the dots.
#include <gtest/gtest.h>

#include <algorithm>

#include "StageFixture.h"
#include "framework/placement/Spawner.h"
#include "game/stage/GameServices.h"
#include "game/stage/RemainBallIcon.h"
#include "game/stage/RemainBallIconList.h"
#include "game/stage/StageIcon.h"
#include "game/stage/StageIconList.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"

namespace {

// The tests pass a stage or level through the fixture's scene and then read the icon lists' own
// state. Both accessors search the scene again on each call and pass true so that inactive objects
// are found too; the bonus test needs that, since it reads the dots while they are switched off.
class HudIconsTest : public StageTest {
  protected:
    StageIconList& dots() { return *scene().FindObjectOfType<StageIconList>(true); }
    RemainBallIconList& balls() { return *scene().FindObjectOfType<RemainBallIconList>(true); }
    // Three things must hold together: no inactive ancestor, an image present and that image
    // enabled. The image is tested for null before its enabled flag is read.
    static bool Drawn(Vornik::ImageParts* parts) {
        return parts->gameObject()->activeInHierarchy() && parts->image() && parts->image()->enabled();
    }
    // Copies the whole row, so one comparison shows both that the right dots are filled and that
    // no later one is.
    std::vector<bool> Filled() {
        std::vector<bool> out;
        for (int i = 0; i < dots().DotCount(); ++i) out.push_back(dots().IsFilled(i));
        return out;
    }
};

}  // namespace

TEST_F(HudIconsTest, EachStageButTheLastHasADotAndTheLastTheCrown) {
    BuildDefaultScene(4);
    Frames(1);
    StageIconList& list = dots();
    ASSERT_EQ(list.DotCount(), 4);
    // Four stages give three pooled dots plus the crown, which is a fixed object and not one of
    // the spawner's.
    EXPECT_EQ(list.stageIconSpawner->GetCountOfCurrentActivateObj(), 3);
    EXPECT_EQ(list.dotList.back().get(), list.crownIcon.get());
    EXPECT_EQ(list.crownIcon->transform().parent(), &list.transform());
    for (auto& dot : list.dotList) {
        EXPECT_TRUE(Drawn(dot.get()));
        EXPECT_EQ(dot->MySprite().path(), dot->normalSprite.path());
        EXPECT_FALSE(dot->IsCleared());
    }
    // Left to right, the crown last.
    for (int i = 1; i < list.DotCount(); ++i)
        EXPECT_GT(list.dotList[i]->MyAnchoredPos().x, list.dotList[i - 1]->MyAnchoredPos().x) << i;
    // A level of one stage: the crown alone, the dots of the level before gone.
    list.Prepare(1);
    // The same list went from four entries to one, so Prepare replaces the row and does not append
    // to it.
    ASSERT_EQ(list.DotCount(), 1);
    EXPECT_EQ(list.dotList[0].get(), list.crownIcon.get());
    EXPECT_EQ(list.stageIconSpawner->GetCountOfCurrentActivateObj(), 0);
}

TEST_F(HudIconsTest, DotsFillAsTheStagesClearTheCrownWithTheLast) {
    NoInterstitialsDue();
    BuildDefaultScene(4);
    Frames(1);
    EXPECT_EQ(Filled(), (std::vector<bool>{false, false, false, false}));
    ClearCurrentStage();
    // Read before RunUntilLive, which shows that the dot fills on the clear itself and does not
    // wait for the next stage to start.
    EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false, false}));
    RunUntilLive();
    ClearCurrentStage();
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(Drawn(dots().dotList[1]->innerIcon.get()));
    EXPECT_FALSE(Drawn(dots().dotList[2]->innerIcon.get()));
    // Two clears are done, so k = 2 and 3 are the remaining stages. Each must be live before it
    // can be cleared, hence RunUntilLive first.
    for (int k = 2; k < 4; ++k) {
        RunUntilLive();
        ClearCurrentStage();
    }
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(Drawn(dots().crownIcon->innerIcon.get()));
}

TEST_F(HudIconsTest, ABonusLevelShowsItsTwoBallsOneAfterTheOtherAndNoStageDots) {
    // Stored before the build so that the level starts as a bonus one. The same build without the
    // flag gives the empty ball list of the last test.
    GameServices::SaveBool(ThisStageManager::IsBonusStageKey, true);
    BuildDefaultScene();
    Frames(1);
    EXPECT_FALSE(dots().gameObject()->activeInHierarchy());
    RemainBallIconList& list = balls();
    ASSERT_EQ(list.dotList.size(), 2u);
    EXPECT_TRUE(list.gameObject()->GetComponent<platform::ui::Image>()->enabled());  // the backdrop
    RemainBallIcon* first = list.dotList[0].get();
    RemainBallIcon* second = list.dotList[1].get();
    EXPECT_TRUE(Drawn(first));
    EXPECT_FALSE(Drawn(second));
    // With the frame already run this makes 4 frames, about 0.07 s; the next 4 bring it to 8,
    // about 0.13 s, so the second icon appears in between.
    Frames(3);  // 0.05 s
    EXPECT_FALSE(Drawn(second));
    Frames(4);  // past 0.1 s
    EXPECT_TRUE(Drawn(second));
    // Each pops: past full size, then back to it.
    float largest = 0.0f;
    // The peak lasts only briefly, so the scale is sampled after every frame. Forty frames, about
    // 0.67 s, also let both icons settle.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        largest = std::max(largest, first->LocalScale().x);
    }
    EXPECT_GT(largest, 1.15f);
    EXPECT_NEAR(first->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(second->LocalScale().x, 1.0f, 1e-3f);
    // Balls used: the second icon darkens first, then the first.
    glm::vec4 ball = first->CurrentColor();
    // Without this difference the colour checks below could pass with nothing darkened.
    EXPECT_NE(ball, RemainBallIcon::kUsedColor);
    // The argument matches the index of the icon that darkens: 1 darkens dotList[1], then 0
    // darkens dotList[0].
    manager().OnUsedBall(1);
    EXPECT_EQ(second->CurrentColor(), RemainBallIcon::kUsedColor);
    EXPECT_EQ(first->CurrentColor(), ball);
    manager().OnUsedBall(0);
    EXPECT_EQ(first->CurrentColor(), RemainBallIcon::kUsedColor);
}

TEST_F(HudIconsTest, ANormalLevelShowsNoBallIcons) {
    BuildDefaultScene();
    Frames(1);
    EXPECT_TRUE(balls().dotList.empty());
    EXPECT_FALSE(balls().gameObject()->GetComponent<platform::ui::Image>()->enabled());
    EXPECT_TRUE(dots().gameObject()->activeInHierarchy());
}
