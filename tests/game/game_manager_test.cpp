// The game scene's lifecycle: the first stage under the title, the reload for the next level, the
// garage request and the debug controls.
#include "StageFixture.h"
#include "framework/core/FadeManager.h"
#include "framework/placement/BaseEffect.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/cut/FixCutter.h"
#include "game/reward/LevelClearPanel.h"
#include "game/GameSetup.h"
#include "game/stage/GameServices.h"
#include "game/rope/HangTarget3D.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisGameManager.h"
#include "game/stage/ThisStageManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "ui/parts/ImageParts.h"

class GameSceneTest : public StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        GameSetup::Install(engine());
    }
    // The framework's instance is typed as the base manager, so it is cast to reach the game's own
    // calls. The result is dereferenced unchecked, so a scene with this manager must be loaded
    // first.
    ThisGameManager& game() { return *dynamic_cast<ThisGameManager*>(Vornik::GameManager::Instance()); }
};

// Loading logs scene_loaded at once, whereas the stage is live only after the first frame. By then
// the fade has barely begun, and it is over after fourteen frames in all.
TEST_F(GameSceneTest, TheSceneStartsWithTheFirstStageLiveBehindTheFadeIn) {
    engine().LoadSceneNow("game");
    ASSERT_EQ(Events("scene_loaded").size(), 1u);
    EXPECT_EQ(Events("scene_loaded")[0]["level"], 0);
    EXPECT_EQ(Events("scene_loaded")[0]["bonus"], false);
    Frames(1);
    ASSERT_EQ(Events("stage_live").size(), 1u);
    EXPECT_EQ(Events("stage_built")[0]["template"], "stages/normal/l00_s0.json");
    auto* fade = Vornik::FadeManager::Instance();
    EXPECT_TRUE(fade->IsShown());
    // The fade image was made over the whole canvas and starts black.
    ASSERT_NE(fade->Background(), nullptr);
    // The tolerance leaves room for the one frame of fading that has already run.
    EXPECT_NEAR(fade->Background()->CurrentColor().a, 1.0f, 0.1f);
    Frames(13);
    EXPECT_FALSE(fade->IsShown());
    EXPECT_FLOAT_EQ(fade->Background()->CurrentColor().a, 0.0f);
    EXPECT_EQ(fade->gameObject()->transform().parent()->gameObject()->name(), "Managers");
    EXPECT_TRUE(Events("error").empty());
}

TEST_F(GameSceneTest, TheNextLevelIsALoadOfTheSameSceneAfterTheFade) {
    engine().LoadSceneNow("game");
    Frames(1);
    // A Ref tests false once its object is destroyed, so it can be asked about the old stage after
    // the reload, when a plain pointer would dangle.
    platform::Ref<Stage> stage(ThisStageManager::Get()->CurrentStage());
    game().TransNextLevel();
    // Eleven frames in, the fade still covers a living stage; three frames later the old scene is
    // gone and the new one loaded.
    Frames(11);
    EXPECT_TRUE(stage);
    Frames(3);
    EXPECT_FALSE(stage);
    EXPECT_EQ(Events("scene_loaded").size(), 2u);
    Frames(1);
    EXPECT_EQ(Events("stage_live").size(), 2u);
}

TEST_F(GameSceneTest, NextStoresTheLevelAndReloadsIntoIt) {
    engine().LoadSceneNow("game");
    Frames(1);
    game().Next();
    Frames(15);
    ASSERT_EQ(Events("scene_loaded").size(), 2u);
    EXPECT_EQ(Events("scene_loaded")[1]["level"], 1);
    Frames(1);
    // Stage ids run on across levels: the second stage of level 0 has id 1, and the first stage of
    // level 1 has id 4.
    EXPECT_EQ(Events("stage_built").back()["stage_id"], 4);
    EXPECT_EQ(Events("stage_built").back()["template"], "stages/normal/l01_s0.json");
}

TEST_F(GameSceneTest, AGarageRequestSurvivesTheReloadOnceAndIsThenCleared) {
    engine().LoadSceneNow("game");
    Frames(1);
    game().TransGarageNow();
    // The defaults passed in this test are the opposite of what is expected. False here shows that
    // the request was really stored, and true after the reload shows that a false was written.
    EXPECT_TRUE(GameServices::LoadBool(ThisGameManager::showGarageKey, false));
    Frames(15);
    ASSERT_EQ(Events("scene_loaded").size(), 2u);
    Frames(1);
    EXPECT_FALSE(GameServices::LoadBool(ThisGameManager::showGarageKey, true));
}

TEST_F(GameSceneTest, TheCutterIsOffWhileTheGarageOrARoomIsShown) {
    auto* input = engine().GetOrAddModule<platform::Input>();
    // The request is saved before the scene loads, so the scene opens on the garage without a
    // reload.
    GameServices::SaveBool(ThisGameManager::showGarageKey, true);
    engine().LoadSceneNow("game");
    Frames(2);
    auto* cutter = scene().FindObjectOfType<FixCutter>();
    ASSERT_NE(cutter, nullptr);
    auto* switcher = Vornik::PanelSwitcher::Instance();
    ASSERT_TRUE(switcher->GetPanel<Vornik::Panel>(Vornik::PanelType::Shop)->IsActive());
    // A swipe across the first stage's rope on the garage cuts nothing behind it.
    EXPECT_FALSE(cutter->canCut);
    // One swipe at a height of 1500 from x 200 to 900, with a frame after each phase so that every
    // step is processed on its own.
    for (auto [phase, x] : {std::pair{platform::TouchPhase::Began, 200.0f}, {platform::TouchPhase::Moved, 900.0f},
                            {platform::TouchPhase::Ended, 900.0f}}) {
        input->Feed(phase, {x, 1500.0f});
        Frames(1);
    }
    EXPECT_TRUE(Events("cut").empty());
    switcher->SwitchEvent(Vornik::PanelType::Game);
    EXPECT_TRUE(cutter->canCut);
    // Each room is entered from the game panel and left to it again, so both directions of the
    // switch are checked for each.
    for (auto type : {Vornik::PanelType::BoxRoom, Vornik::PanelType::ChestRoom}) {
        SCOPED_TRACE(Vornik::PanelTypeName(type));
        switcher->SwitchEvent(type);
        EXPECT_FALSE(cutter->canCut);
        switcher->SwitchEvent(Vornik::PanelType::Game);
        EXPECT_TRUE(cutter->canCut);
    }
}

TEST_F(GameSceneTest, ABonusLevelsClaimOfferEndsWithItsScene) {
    GameServices::SaveBool(ThisStageManager::IsBonusStageKey, true);
    engine().LoadSceneNow("game");
    Frames(2);
    // The panel is looked up anew on every call because the reload replaces the scene it belongs
    // to. A missing panel counts as no offer.
    auto claimOffered = [&] {
        auto* panel = Vornik::PanelSwitcher::Instance()->GetPanel<LevelClearPanel>(Vornik::PanelType::LevelClear);
        return panel && panel->ShowClaimButton();
    };
    EXPECT_FALSE(claimOffered());
    game().DebugStageClear();  // the bonus level ends cleared, with the claim video offered
    EXPECT_TRUE(claimOffered());
    game().TransNextLevel();
    Frames(16);
    ASSERT_EQ(Events("scene_loaded").size(), 2u);
    // The bonus flag lasts for one level: it was saved as true before the first load, and the next
    // load already reports false.
    EXPECT_EQ(Events("scene_loaded")[1]["bonus"], false);
    EXPECT_FALSE(claimOffered());
}

TEST_F(GameSceneTest, AStageClearedBeforeTheLastOnePlaysTheSmallPraiseEffect) {
    engine().LoadSceneNow("game");
    Frames(2);
    auto* effect = scene().Find("SmallPriseEffect");
    ASSERT_NE(effect, nullptr);
    auto* burst = effect->GetComponent<Vornik::BaseEffect>();
    ASSERT_NE(burst, nullptr);
    // A count of zero first rules out that the effect plays merely because the scene starts.
    EXPECT_EQ(burst->PlayCount(), 0);
    game().DebugStageClear();
    EXPECT_EQ(burst->PlayCount(), 1);
    EXPECT_TRUE(Events("error").empty());
}

TEST_F(GameSceneTest, DebugStageClearClearsTheStageInPlay) {
    engine().LoadSceneNow("game");
    Frames(1);
    game().DebugStageClear();
    ASSERT_EQ(Events("stage_clear").size(), 1u);
    // The second call finds the stage already cleared and must not log another clear.
    game().DebugStageClear();
    EXPECT_EQ(Events("stage_clear").size(), 1u);
    // Continue is the framework's default: only its error.
    game().Continue();
    ASSERT_EQ(Events("error").size(), 1u);
    EXPECT_EQ(Events("error")[0]["message"], "don't override Continue() in GameManager");
}

TEST_F(GameSceneTest, TheBallThrownAtThePinsClearsTheFirstStageAndTheNextSlidesIn) {
    engine().LoadSceneNow("game");
    // Half a minute's worth is not needed; thirty frames take the scene past its fade-in before
    // the ball is touched.
    Frames(30);
    Stage* stage = ThisStageManager::Get()->CurrentStage();
    platform::Transform* ball = stage->transform().Find("Ball0");
    ASSERT_NE(ball, nullptr);
    // Freed of its rope and bowled along the floor through the three pins, hard enough to knock each.
    ball->gameObject()->GetComponent<HangTarget3D>()->ReleaseAll();
    auto* body = ball->gameObject()->GetComponent<platform::Rigidbody>();
    // The ball is placed to the left of the pins and then given its speed along positive x, so it
    // is the physics contacts that knock them.
    body->MovePosition(glm::vec3(-4, -9.6f, 0));
    body->SetVelocity(glm::vec3(25, 0, 0));
    // Stops as soon as the clear is logged and gives up after 120 frames, so a miss ends in a
    // failed check with the number of knocks instead of an endless loop.
    for (int i = 0; i < 120 && Events("stage_clear").empty(); ++i) Frames(1);
    ASSERT_EQ(Events("stage_clear").size(), 1u) << Events("knock").size() << " knocks";
    EXPECT_EQ(Events("knock").size(), 3u);
    // The next stage has to slide in before it is live, hence the longer limit of 300 frames.
    for (int i = 0; i < 300 && Events("stage_live").size() < 2; ++i) Frames(1);
    ASSERT_EQ(Events("stage_live").size(), 2u);
    EXPECT_EQ(Events("stage_live")[1]["stage_id"], 1);
    EXPECT_TRUE(Events("error").empty());
}
