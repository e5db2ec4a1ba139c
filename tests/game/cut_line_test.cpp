// The swipe on screen and its closing, and the cutter driven by the pointer end to end.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/Config.h"
#include "game/cut/CuttingLine.h"
#include "game/cut/FixCutter.h"
#include "game/cut/ScissorsIcon.h"
#include "game/rope/Ball.h"
#include "game/rope/Rope3D.h"
#include "game/rope_test_scene.h"
#include "game/sound/ThisSoundManager.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Feeds touch phases into the input module, steps frames, and checks what the cutter prefab made
// of them. Each test starts with a tagged main camera, a sound manager and a freshly instantiated
// cutter whose line is visible through its start and end points. Results are read two ways:
// directly from the line's images, scales, colours and angles, and through a trace listener that
// collects the reported cut counts and counts the cut sounds. A touch only takes effect once a
// frame has run, so every feed is followed by at least one.
class CutLineTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = engine().GetOrAddModule<Input>();
        auto* camObj = CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform().SetPosition({0, 0, -cameraDistance});
        camera = camObj->AddComponent<Camera>();
        sound = CreateObject("Sound")->AddComponent<ThisSoundManager>();
        sound->soundTable = Resources::Load<SoundTable>("sounds/SoundTable.json");
        Vornik::Config::Instance()->SetCanPlaySound(true);
        auto* obj = Instantiate(Resources::Load<Template>("templates/cut/cutter.json"));
        ASSERT_NE(obj, nullptr);
        cutter = obj->GetComponent<FixCutter>();
        line = cutter->cuttingLine.get();
        ASSERT_NE(line, nullptr);
        // A finished swipe appends one entry holding the number of ropes it cut, 0 when it met
        // none. The lambda captures this fixture, so it must be removed before the fixture goes.
        Trace::SetListener([this](const nlohmann::json& j) {
            if (j["event"] == "cut") cuts.push_back(j["ropes"].get<int>());
            if (j["event"] == "sound" && j["clip"] == "cut") ++cutSounds;
        });
        Frames(1);
    }
    // The listener is cleared first, so that events raised during the engine's teardown cannot
    // reach this fixture.
    void TearDown() override {
        Trace::SetListener(nullptr);
        EngineTest::TearDown();
    }
    // Projects a point of the z = 0 plane, where the ropes hang, to screen coordinates and drops
    // the depth. Swipes built this way cross the ropes at a known world height.
    glm::vec2 Screen(glm::vec2 world) const {
        glm::vec3 s = camera->WorldToScreenPoint(glm::vec3(world, 0));
        return {s.x, s.y};
    }
    // Down at `from`, moves in a few steps to `to`, up there.
    void Drag(glm::vec2 from, glm::vec2 to, bool lift = true) {
        input->Feed(TouchPhase::Began, from);
        Frames(1);
        // Quarter steps, one per frame: from x = 200 to 700 the pointer visits 325, 450, 575 and
        // 700.
        for (int i = 1; i <= 4; ++i) {
            input->Feed(TouchPhase::Moved, from + (to - from) * (i / 4.0f));
            Frames(1);
        }
        // Without the lift the touch stays down, so a test can inspect the line while it is still
        // being drawn.
        if (!lift) return;
        input->Feed(TouchPhase::Ended, to);
        Frames(1);
    }
    int CutSounds() const { return cutSounds; }
    // The object itself can stay active while its image is disabled, so the image decides. An
    // object without an image counts as hidden.
    bool Shown(Component* parts) const {
        auto* image = parts->gameObject()->GetComponent<ui::Image>();
        return image && image->enabled();
    }

    float cameraDistance = 30.0f;
    Input* input = nullptr;
    Camera* camera = nullptr;
    ThisSoundManager* sound = nullptr;
    FixCutter* cutter = nullptr;
    CuttingLine* line = nullptr;
    // Empty means no swipe was resolved at all; a single 0 means one was resolved and cut nothing.
    // Tests rely on the difference.
    std::vector<int> cuts;
    int cutSounds = 0;
};

TEST_F(CutLineTest, LineStartsHidden) {
    EXPECT_FALSE(Shown(line->startPoint.get()));
}

// Half a pixel of travel still counts as a tap. The swipe is nevertheless resolved and reported,
// with 0 ropes.
TEST_F(CutLineTest, TapWithoutMovementHidesTheLineAtOnce) {
    input->Feed(TouchPhase::Began, {540, 900});
    Frames(1);
    EXPECT_TRUE(Shown(line->startPoint.get()));
    EXPECT_TRUE(Shown(line->endPoint.get()));
    input->Feed(TouchPhase::Ended, {540.5f, 900});
    Frames(1);
    EXPECT_FALSE(Shown(line->startPoint.get()));
    EXPECT_FALSE(Shown(line->endPoint.get()));
    // No closing animation: the scissors keep their size.
    Frames(2);
    EXPECT_LE(line->startPoint->LocalScale().x, 1.0f + 1e-4f);
    EXPECT_EQ(cuts, std::vector<int>{0});
    EXPECT_EQ(CutSounds(), 0);
}

struct BladeCase {
    // Length of the drag in screen pixels, and below it the expected turn of each blade in
    // degrees.
    float drag;
    float open;
};

class BladeTest : public CutLineTest, public ::testing::WithParamInterface<BladeCase> {};

// Each blade turns a tenth of a degree per pixel: 175 gives 17.5, 350 gives 35, and 800 would give
// 80 but is held at 35. The two turn in opposite directions. The touch is kept down because
// lifting it would start shutting them.
TEST_P(BladeTest, BladesOpenWithTheLineUpToThirtyFiveDegrees) {
    auto c = GetParam();
    Drag({200, 900}, {200 + c.drag, 900}, false);
    auto* scissors = line->startPoint.get();
    float up = scissors->upBlade->transform().localEulerAngles().z;
    float down = scissors->downBlade->transform().localEulerAngles().z;
    EXPECT_NEAR(down, c.open, 1e-3f);
    EXPECT_NEAR(up, -c.open, 1e-3f);
    EXPECT_NEAR(line->Distance(), c.drag, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, BladeTest,
                         ::testing::Values(BladeCase{175, 17.5f}, BladeCase{350, 35}, BladeCase{800, 35}));

TEST_F(CutLineTest, LiftAfterADragShutsTheBladesAndSlidesTheScissorsAway) {
    Drag({200, 900}, {700, 900});
    Frames(20);
    EXPECT_FALSE(Shown(line->startPoint.get()));
    EXPECT_FALSE(Shown(line->endPoint.get()));
    EXPECT_NEAR(line->startPoint->downBlade->transform().localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(line->startPoint->upBlade->transform().localEulerAngles().z + 360.0f, 360.0f), 0.0f,
                1e-2f);
}

// Three frames after the lift the closing is still under way, so the new touch has to stop it and
// restore scale, alpha and position. Checking 20 frames in a row catches a leftover step that acts
// late.
TEST_F(CutLineTest, NewDragDuringTheClosingAnimationResetsTheScissors) {
    Drag({200, 900}, {700, 900});
    Frames(3);  // grown and fading
    input->Feed(TouchPhase::Began, {300, 500});
    Frames(1);
    auto* scissors = line->startPoint.get();
    // The old closing (grow, fade, slide along the old line, hide) must not carry on over the new
    // drag: the scissors stay shown, whole and where the new drag began while it goes on.
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        input->Feed(TouchPhase::Moved, {300.0f + 20.0f * i, 500});
        Frames(1);
        EXPECT_TRUE(Shown(scissors));
        EXPECT_LE(scissors->LocalScale().x, 1.0f + 1e-4f);
        EXPECT_NEAR(scissors->CurrentColor().a, 1.0f, 1e-4f);
        EXPECT_NEAR(scissors->upBlade->CurrentColor().a, 1.0f, 1e-4f);
        EXPECT_NEAR(glm::length(glm::vec2(scissors->MyLocalPos())), 0.0f, 1e-3f);
    }
}

TEST_F(CutLineTest, DisabledScissorsAreInactiveAndTheirClosingStops) {
    Drag({200, 900}, {700, 900});
    auto* scissors = line->startPoint.get();
    // Made active first, so that the later false can only come from disabling the object.
    scissors->Activate();
    ASSERT_TRUE(scissors->IsActive());
    // Turn and position are taken one frame after the lift, with the closing just begun. If it
    // survived the switch off and on, 20 frames would change them.
    float bladeTurn = scissors->downBlade->transform().localEulerAngles().z;
    glm::vec3 at = scissors->MyLocalPos();
    scissors->gameObject()->SetActive(false);
    EXPECT_FALSE(scissors->IsActive());
    scissors->gameObject()->SetActive(true);
    Frames(20);
    // Nothing of the closing ran on: the blades did not shut, the scissors did not slide.
    EXPECT_FLOAT_EQ(scissors->downBlade->transform().localEulerAngles().z, bladeTurn);
    EXPECT_EQ(scissors->MyLocalPos(), at);
}

TEST_F(CutLineTest, DotsScrollInRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    Drag({200, 900}, {700, 900}, false);
    float x0 = line->rawline->MyUVRect().x;
    Frames(30);
    float x1 = line->rawline->MyUVRect().x;
    // The texture offset falls by 3 per second: 30 frames at 60 per second are half a second,
    // hence 1.5. With scaled time it would not move at all.
    EXPECT_NEAR(x0 - x1, 3.0f * 30.0f / 60.0f, 0.05f);
    Time::SetTimeScale(1.0f);
}

TEST_F(CutLineTest, TheSameDragIsLongerInTheWorldWhenTheCameraIsFarther) {
    Drag({200, 900}, {700, 900}, false);
    float near = line->DistanceInWorld();
    // No frame runs between the two readings, so the world length has to come from the camera's
    // position at the moment of the call. Under perspective, the same pixels span twice the width
    // at twice the distance.
    camera->transform().SetPosition({0, 0, -2 * cameraDistance});
    EXPECT_NEAR(line->DistanceInWorld(), 2 * near, 1e-3f * near);
}

TEST_F(CutLineTest, SwipeAcrossTwoRopesCutsBothWithOneSound) {
    auto* leftBall = RopeScene::MakeBall({-3, 0, 0});
    RopeScene::MakeRope({-3, 6}, leftBall->gameObject())->CreateNode();
    auto* rightBall = RopeScene::MakeBall({3, 0, 0});
    RopeScene::MakeRope({3, 6}, rightBall->gameObject())->CreateNode();
    Frames(1);
    // Both ropes hang from y = 6 to y = 0, so this swipe at y = 3 crosses them halfway. One event
    // must report 2, rather than two events reporting 1 each.
    Drag(Screen({-7, 3}), Screen({7, 3}));
    EXPECT_EQ(cuts, std::vector<int>{2});
    EXPECT_EQ(CutSounds(), 1);
    EXPECT_FALSE(leftBall->IsHang());
    EXPECT_FALSE(rightBall->IsHang());
}

TEST_F(CutLineTest, SwipeOverEmptySpacePlaysTheLineClosingAndNoSound) {
    Drag(Screen({-7, 3}), Screen({-3, 3}));
    EXPECT_EQ(cuts, std::vector<int>{0});
    EXPECT_EQ(CutSounds(), 0);
    // The drag returns one frame after the lift, early enough to see the scissors above their
    // normal size.
    EXPECT_GT(line->startPoint->LocalScale().x, 1.0f);  // growing as it closes
}

TEST_F(CutLineTest, SwitchedOffCutterNeitherDrawsNorCutsAndHidesADragAtOnce) {
    auto* ball = RopeScene::MakeBall({0, 0, 0});
    RopeScene::MakeRope({0, 6}, ball->gameObject())->CreateNode();
    Frames(1);
    Drag(Screen({-4, 3}), Screen({4, 3}), false);
    EXPECT_TRUE(Shown(line->startPoint.get()));
    cutter->UpdateCutState(false);
    EXPECT_FALSE(Shown(line->startPoint.get()));
    EXPECT_FALSE(Shown(line->endPoint.get()));
    // Ends the touch that was down when the cutter was switched off; it must not be resolved late.
    // The full drag after it shows that new touches are ignored too, which leaves the list empty
    // rather than holding a 0.
    input->Feed(TouchPhase::Ended, Screen({4, 3}));
    Frames(1);
    Drag(Screen({-4, 3}), Screen({4, 3}));
    EXPECT_TRUE(cuts.empty());
    EXPECT_TRUE(ball->IsHang());
    EXPECT_FALSE(Shown(line->startPoint.get()));
}

// Unlike a lift, a cancel neither resolves the swipe nor starts the closing, even three frames
// later.
TEST_F(CutLineTest, CancelledTouchLeavesTheLineDrawn) {
    Drag({200, 900}, {700, 900}, false);
    input->Feed(TouchPhase::Canceled, {700, 900});
    Frames(3);
    EXPECT_TRUE(Shown(line->startPoint.get()));
    EXPECT_TRUE(cuts.empty());
}

}  // namespace
