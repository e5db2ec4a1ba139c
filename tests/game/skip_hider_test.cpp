// The title's start area and the skip-button hider on the shipped canvas: the first touch starts
// play and hands touches on the play area to the hider; a touch there withdraws the skip offer and
// still cuts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/lifecycle/GameManager.h"
#include "framework/panel/GamePanel.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/cut/FixCutter.h"
#include "game/reward/SkipButtonHider.h"
#include "game/stage/GameStartTrigger.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Feeds touches to the shipped canvas and cutter and checks which object takes each one. The
// fixture puts in a game manager that counts starts and a trace listener that counts cuts, opens
// the title and the game panel, and looks up the skip button, the hider and the start area. The
// tests then feed touch phases, let frames pass so they are handled, and read the counters and the
// raycast flags. A first tap has to come before any check of the hider at work, since it catches
// no touches until play has started.
class StartCountingGameManager : public Vornik::GameManager {
  public:
    const char* TypeName() const override { return "StartCountingGameManager"; }
    // The base method is not called, so a start does nothing here but count.
    void StartGame() override { ++starts; }
    int starts = 0;
};

class SkipHiderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = engine().GetOrAddModule<Input>();
        engine().GetOrAddModule<ui::EventSystem>();
        engine().GetOrAddModule<ui::UiSystem>();
        auto* camObj = CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform().SetPosition({0, 0, -30});
        camObj->AddComponent<Camera>();
        canvas = Instantiate(Resources::Load<Template>("templates/ui/canvas.json"));
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(Instantiate(Resources::Load<Template>("templates/cut/cutter.json")), nullptr);
        game = CreateObject("GameManager")->AddComponent<StartCountingGameManager>();
        // The listener captures the fixture, so TearDown clears it before the base tear-down; an
        // event traced after the fixture is gone would otherwise reach a dead object.
        Trace::SetListener([this](const nlohmann::json& j) {
            if (j["event"] == "cut") ++cuts;
        });
        Frames(2);
        auto* switcher = Vornik::PanelSwitcher::Instance();
        switcher->SwitchEvent(Vornik::PanelType::Title);
        // The game panel is shown besides the title, so the skip button can be fetched while the
        // start area still takes touches.
        switcher->ShowEvent(Vornik::PanelType::Game);
        Frames(1);
        skip = switcher->GetPanel<Vornik::GamePanel>(Vornik::PanelType::Game)->skipButton.get();
        hider = canvas->GetComponentInChildren<SkipButtonHider>(true);
        trigger = canvas->GetComponentInChildren<GameStartTrigger>(true);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use these three
        // pointers without checking them again.
        ASSERT_TRUE(skip && hider && trigger);
    }
    void TearDown() override {
        Trace::SetListener(nullptr);
        EngineTest::TearDown();
    }
    // Each phase gets its own frame, six in all. The moves go by quarters of the way: from x 300
    // to 800 they land on 425, 550, 675 and 800. The division must stay in floats, as i / 4 in
    // integers would be 0 until the last step.
    void Swipe(glm::vec2 from, glm::vec2 to) {
        input->Feed(TouchPhase::Began, from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            input->Feed(TouchPhase::Moved, from + (to - from) * (i / 4.0f));
            Frames(1);
        }
        input->Feed(TouchPhase::Ended, to);
        Frames(1);
    }
    void Tap(glm::vec2 p) {
        input->Feed(TouchPhase::Began, p);
        Frames(1);
        input->Feed(TouchPhase::Ended, p);
        Frames(1);
    }
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre. The result is fed
    // straight in as a touch position.
    glm::vec2 CentreOf(Component* c) {
        glm::vec2 corners[4];
        c->gameObject()->GetComponent<ui::RectTransform>()->GetWorldCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
    bool Catches(Component* c) { return c->gameObject()->GetComponent<ui::Image>()->raycastTarget; }

    Input* input = nullptr;
    SceneObject* canvas = nullptr;
    StartCountingGameManager* game = nullptr;
    Vornik::ButtonParts* skip = nullptr;
    SkipButtonHider* hider = nullptr;
    GameStartTrigger* trigger = nullptr;
    int cuts = 0;
};

}  // namespace

TEST_F(SkipHiderTest, TheFirstTouchStartsPlayAndHandsThePlayAreaToTheHider) {
    EXPECT_FALSE(Catches(hider));
    EXPECT_TRUE(Catches(trigger));
    Tap({540, 1000});
    EXPECT_EQ(game->starts, 1);
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
    EXPECT_FALSE(Catches(trigger));
    EXPECT_TRUE(Catches(hider));
    // The title's touch is no cut; the start area is gone, so a later touch starts nothing again.
    EXPECT_EQ(cuts, 0);
    Tap({540, 1000});
    EXPECT_EQ(game->starts, 1);
}

TEST_F(SkipHiderTest, ATouchOnThePlayAreaWithdrawsTheOfferAndStillCuts) {
    Tap({540, 1000});
    skip->Activate();
    Frames(1);
    // A press on the button itself is the button's: the offer stays.
    input->Feed(TouchPhase::Began, CentreOf(skip));
    Frames(1);
    EXPECT_TRUE(skip->IsActive());
    // Cancelled rather than ended, so the press is over before the swipe without counting as a
    // release on the button.
    input->Feed(TouchPhase::Canceled, CentreOf(skip));
    Frames(1);
    int before = cuts;
    Swipe({300, 1100}, {800, 1100});
    EXPECT_FALSE(skip->IsActive());
    EXPECT_EQ(cuts, before + 1);
    // Nothing brings it back until it is offered again (the next retry), which restarts its 4 s.
    Swipe({300, 1100}, {800, 1100});
    EXPECT_FALSE(skip->IsActive());
    skip->Activate();
    // At 60 frames a second this is 3 s into the new offer; the 62 frames after it bring the total
    // to 242, just past the 4 s.
    Frames(60 * 3);
    EXPECT_TRUE(skip->IsActive());
    Frames(60 * 1 + 2);
    EXPECT_FALSE(skip->IsActive());
}
