// The cut hint on the shipped first stage: the finger's cycle, its end when the stage is cleared,
// the tutorial stage's one level, and the tap-and-hold hint's fade.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "StageFixture.h"
#include "game/cut/TutorialFinger.h"
#include "game/stage/GameServices.h"
#include "game/stage/Stage.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/parts/TapAndHoldOperationViewer.h"
#include "ui/parts/TextParts.h"

namespace {

// Builds levels from the shipped first stage and reads the hint's state. The helpers look up the
// finger and canvas at each call, so they stay valid after a rebuild, but they dereference what
// they find: a stage with the hint must be in play.
class TutorialTest : public StageTest {
  protected:
    // Levels made of one stage: the shipped first stage, or that stage as a tutorial stage.
    void PlayFirstStage(int level = 0) {
        // Saved before the scene is built, so that play starts on this level.
        GameServices::SaveInt("CurrentLevel", level);
        BuildScene(WriteLevelTable("tutorial_normal", "Normal", 3, 1, "stages/normal/l00_s0.json"),
                   WriteLevelTable("tutorial_bonus", "Bonus", 2, 1, "stages/test/bonus0.json"));
        Frames(1);
    }
    // Turns the shipped stage into a tutorial stage by changing the type of its first component,
    // which must be the stage itself, and adding the level number. The level is part of the file
    // name, so each case writes its own file.
    void PlayAsTutorialStage(int level, int firstShownLevelNum) {
        std::ifstream in(platform::Resources::FullPath("stages/normal/l00_s0.json"));
        nlohmann::json stage = nlohmann::json::parse(in);
        stage["components"][0]["type"] = "TutorialStage";
        stage["components"][0]["fields"]["firstShownLevelNum"] = firstShownLevelNum;
        std::string path = WriteTempAsset("tutorial_stage_" + std::to_string(level) + ".json", stage.dump());
        GameServices::SaveInt("CurrentLevel", level);
        BuildScene(WriteLevelTable("tutorial_normal", "Normal", 3, 1, path),
                   WriteLevelTable("tutorial_bonus", "Bonus", 2, 1, "stages/test/bonus0.json"));
        Frames(1);
    }
    TutorialFinger& finger() { return *scene().FindObjectOfType<TutorialFinger>(true); }
    platform::SceneObject* canvas() { return current().transform().Find("TutorialCanvas")->gameObject(); }
    // Both conditions are needed: an active object with its image disabled draws nothing, and so
    // does an enabled image under an inactive parent.
    bool CircleShown() {
        auto* circle = finger().circleImage->gameObject();
        return circle->activeInHierarchy() && circle->GetComponent<platform::ui::Image>()->enabled();
    }
    float FingerAlpha() { return finger().CurrentColor().a; }
    float Tilt() {
        float x = finger().transform().localEulerAngles().x;
        // Euler angles may come back between 0 and 360, so a tilt of -20 can read as 340; 340 -
        // 360 gives -20 again.
        return x > 180.0f ? x - 360.0f : x;
    }
    // Adding a half before the cast rounds to the nearest frame. Without it, a product such as
    // 41.9999 for 0.7 s would lose a frame, and the losses would add up over a cycle.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace

TEST_F(TutorialTest, TheFingerFadesInPressesDragsTheCircleLightsTheCaptionAndFadesAway) {
    PlayFirstStage();
    ASSERT_TRUE(canvas()->activeSelf());
    ASSERT_TRUE(finger().IsPlaying());
    ASSERT_EQ(Events("tutorial").size(), 1u);
    EXPECT_EQ(Events("tutorial")[0]["shown"], true);
    glm::vec2 start = finger().DragStart(), end = finger().DragEnd();
    EXPECT_EQ(end - start, finger().direction * static_cast<float>(finger().distance));
    Vornik::TextParts& caption = *finger().cutText;
    // The waits add up to 5.4 s, one full cycle. The second round repeats the same checks, so the
    // cycle must take exactly that long and reset the circle, tilt and caption.
    for (int cycle = 0; cycle < 2; ++cycle) {
        Seconds(0.4f);
        EXPECT_FALSE(CircleShown());
        EXPECT_GT(FingerAlpha(), 0.5f);
        EXPECT_NEAR(caption.CurrentColor().a, 0.4f, 1e-4f);
        Seconds(0.5f);  // 0.9 s: pressed
        EXPECT_NEAR(Tilt(), TutorialFinger::kPressTilt, 0.01f);
        EXPECT_TRUE(CircleShown());
        EXPECT_EQ(finger().circleImage->MyAnchoredPos(), start);
        Seconds(1.5f);  // 2.4 s: half-way along the drag
        glm::vec2 mid = finger().circleImage->MyAnchoredPos();
        // The bounds stay 50 units clear of both ends, which shows the circle is under way without
        // fixing how the drag is eased.
        EXPECT_GT(mid.x, start.x + 50.0f);
        EXPECT_LT(mid.x, end.x - 50.0f);
        Seconds(1.3f);  // 3.7 s: the drag is over, the caption lit
        EXPECT_EQ(finger().circleImage->MyAnchoredPos(), end);
        EXPECT_NEAR(caption.CurrentColor().a, 1.0f, 1e-4f);
        Seconds(1.0f);  // 4.7 s: released and fading
        EXPECT_NEAR(caption.LocalScale().x, 1.2f, 1e-3f);
        EXPECT_NEAR(Tilt(), 0.0f, 0.01f);
        EXPECT_FALSE(CircleShown());
        Seconds(0.7f);  // 5.4 s: the next cycle
    }
    // After 10.8 s a third cycle is just starting, so the finger is still faint.
    EXPECT_LT(FingerAlpha(), 0.3f);
}

TEST_F(TutorialTest, ClearingTheFirstStageMidCycleStopsTheFingerWhereItIsAndHidesTheHint) {
    PlayFirstStage();
    // 2.4 s falls in the middle of the drag, where a finger that kept running would visibly move
    // the circle.
    Seconds(2.4f);
    glm::vec2 at = finger().circleImage->MyAnchoredPos();
    ClearCurrentStage();
    EXPECT_FALSE(canvas()->activeSelf());
    EXPECT_FALSE(finger().IsPlaying());
    ASSERT_EQ(Events("tutorial").size(), 2u);
    EXPECT_EQ(Events("tutorial")[1]["shown"], false);
    canvas()->SetActive(true);  // to read where it stopped: nothing moves any more
    Seconds(1.0f);
    // The canvas is active again, so an animation that was merely paused by hiding it would have
    // moved the circle during this second.
    EXPECT_EQ(finger().circleImage->MyAnchoredPos(), at);
}

TEST_F(TutorialTest, ATutorialStageShowsTheHintOnlyOnItsOwnLevel) {
    struct Case {
        int level, firstShown;
        bool shown;
    };
    // The saved level counts from 0 and the shown level number from 1: saved level 1 is level
    // number 2 and shows the hint, while the levels on either side do not.
    for (Case c : {Case{1, 2, true}, Case{0, 2, false}, Case{2, 2, false}}) {
        // The fixture has already run SetUp once, so TearDown comes first to keep the calls
        // paired.
        TearDown();
        SetUp();
        PlayAsTutorialStage(c.level, c.firstShown);
        EXPECT_EQ(canvas()->activeSelf(), c.shown) << c.level;
        EXPECT_EQ(finger().IsPlaying(), c.shown) << c.level;
        // The press is complete by 0.9 s, so after one second the circle shows if the hint is
        // playing.
        Seconds(1.0f);
        EXPECT_EQ(CircleShown(), c.shown) << c.level;
        if (c.shown) {
            ClearCurrentStage();
            EXPECT_FALSE(canvas()->activeSelf());
            EXPECT_FALSE(finger().IsPlaying());
        }
    }
}

namespace {

class TapAndHoldTest : public EngineTest {
  protected:
    // Makes a child with a RectTransform and hangs it under the parent; the caller adds the image
    // or text parts.
    platform::SceneObject* Child(platform::SceneObject* parent, const char* name) {
        auto* obj = platform::CreateObject(name);
        obj->AddComponent<platform::ui::RectTransform>();
        obj->transform().SetParent(&parent->transform());
        return obj;
    }
};

}  // namespace

TEST_F(TapAndHoldTest, WithNoCyclesTheHintFadesAtOnceAndSwitchesOffAfterASecond) {
    auto* root = platform::CreateObject("Viewer");
    root->AddComponent<platform::ui::RectTransform>();
    // Kept inactive while the parts are put together, so the hint starts with Activate and not
    // before.
    root->SetActive(false);
    for (const char* name : {"Finger", "Circle"}) {
        auto* obj = Child(root, name);
        obj->AddComponent<platform::ui::Image>();
        obj->AddComponent<Vornik::ImageParts>();
    }
    for (const char* name : {"TapAndHoldText", "ReleaseText"}) {
        auto* obj = Child(root, name);
        obj->AddComponent<platform::ui::Text>();
        obj->AddComponent<Vornik::TextParts>();
    }
    auto* viewer = root->AddComponent<Vornik::TapAndHoldOperationViewer>();
    // Set before Activate, so that the hint skips its cycles and goes straight to the fade.
    viewer->repeatCount = 0;
    viewer->Activate();
    // The test never assigns these fields: the viewer has to find the children itself. The check
    // is fatal because they are dereferenced below.
    ASSERT_TRUE(viewer->finger && viewer->tapArea && viewer->messageList.size() == 2u);
    ASSERT_TRUE(viewer->messageList[0] && viewer->messageList[1]);
    EXPECT_FALSE(viewer->tapArea->gameObject()->activeSelf());
    Frames(30);
    // The list holds a base type; the cast is valid because both text children were given
    // TextParts.
    auto* tap = static_cast<Vornik::TextParts*>(viewer->messageList[0].get());
    // 30 of 60 frames is half of a one-second fade, so alpha is about 0.5; the tolerance of 0.05
    // allows three frames either way.
    EXPECT_NEAR(viewer->finger->CurrentColor().a, 0.5f, 0.05f);
    EXPECT_NEAR(tap->CurrentColor().a, 0.5f, 0.05f);
    EXPECT_TRUE(root->activeSelf());
    // 62 frames in total, two past the full second, by which time the viewer must have switched
    // itself off.
    Frames(32);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(viewer->IsActive());
}
