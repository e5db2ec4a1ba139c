// The overlay parts: their life cycle, the tween driver's timing and channel rules, buttons,
// gauges, the appeal pulse and the shine.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/OverlayFixture.h"
#include "ui/parts/AppealButton.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/GaugeParts.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/KagayakiEffect.h"
#include "ui/parts/LevelGauge.h"
#include "ui/parts/ReviveGauge.h"
#include "ui/parts/TextParts.h"

using namespace platform;
using namespace Vornik;

namespace {

class PartsTest : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        Frames(1);  // tweens step by the frame's time
    }
};

// Colours reached by adding up frame steps carry rounding errors, so each component gets a small
// tolerance. The index printed tells which one is off.
void ExpectNear(const glm::vec4& a, const glm::vec4& b) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << i;
}

TEST_F(PartsTest, AZeroOrNegativeDurationReachesTheEndInsideTheCallAndFinishesNextFrame) {
    auto* part = ImageElement<ImageParts>("Part");
    // Each kind of tween is wrapped to take just a duration and an action, with its own test for
    // the end value, so one loop can check the same rule for all four.
    struct Case {
        const char* name;
        std::function<void(float, UiParts::Action)> start;
        std::function<bool()> atEnd;
    };
    const Case cases[] = {
        {"movement", [&](float d, UiParts::Action a) { part->MovePosition(glm::vec2(10, 20), d, a); },
         [&] { return part->MyAnchoredPos() == glm::vec2(10, 20); }},
        {"scale", [&](float d, UiParts::Action a) { part->ChangeScale(glm::vec3(2, 3, 1), d, a); },
         [&] { return part->LocalScale() == glm::vec3(2, 3, 1); }},
        {"colour",
         [&](float d, UiParts::Action a) { part->ChangeColor(glm::vec4(1), glm::vec4(0, 0, 1, 0.5f), d, a); },
         [&] { return part->CurrentColor() == glm::vec4(0, 0, 1, 0.5f); }},
        {"rotation", [&](float d, UiParts::Action a) { part->Rotate(90.0f, d, a); },
         [&] { return std::abs(part->transform().localEulerAngles().z - 90.0f) < 1e-3f; }},
    };
    for (const Case& c : cases)
        for (float duration : {0.0f, -1.0f}) {
            // The forms without a duration set their value at once. Without this reset the second
            // duration would start at the end value and its check would prove nothing.
            part->ChangeScale(glm::vec3(1));
            part->Rotate(glm::vec3(0));
            part->MovePositionOnAnchor(glm::vec2(0));
            int finished = 0;
            c.start(duration, [&] { ++finished; });
            EXPECT_TRUE(c.atEnd()) << c.name << " " << duration;
            // The value is already there, but the action must not run inside the call that starts
            // the tween. A caller can therefore finish its own set-up before the action comes.
            EXPECT_EQ(finished, 0) << c.name;
            Frames(1);
            EXPECT_EQ(finished, 1) << c.name;
            // Further frames must not run the action a second time.
            Frames(3);
            EXPECT_EQ(finished, 1) << c.name;
        }
}

TEST_F(PartsTest, ATweenFollowsGameTimeAndFinishesOneFrameAfterItsEndValue) {
    auto* part = ImageElement<ImageParts>("Part");
    int finished = 0;
    // 0.1 s at 1/60 s a frame: the end value lands in the 6th step, the action a frame later.
    part->MovePosition(glm::vec2(0), glm::vec2(600, 0), 0.1f, [&] { ++finished; });
    EXPECT_NEAR(part->MyAnchoredPos().x, 100.0f, 1e-3f);  // first step inside the call
    // Four frames and the step inside the call make five steps of 1/60 s, so 5/6 of 600, which is
    // 500.
    Frames(4);
    EXPECT_NEAR(part->MyAnchoredPos().x, 500.0f, 1e-2f);
    Frames(1);
    EXPECT_NEAR(part->MyAnchoredPos().x, 600.0f, 1e-3f);
    EXPECT_EQ(finished, 0);
    Frames(1);
    EXPECT_EQ(finished, 1);

    // Time scale 0 holds the overlay still.
    Time::SetTimeScale(0.0f);
    // The frame's time has to become 0 before the tween starts. Without this frame the step inside
    // the call would still use 1/60 s and move the part to 100.
    Frames(1);
    part->MovePosition(glm::vec2(0), glm::vec2(600, 0), 0.1f);
    Frames(10);
    EXPECT_EQ(part->MyAnchoredPos().x, 0.0f);
    // The time scale is global, so it goes back to 1 for the tests after this one.
    Time::SetTimeScale(1.0f);
}

TEST_F(PartsTest, ANewTweenOnAChannelReplacesTheRunningOneWhoseActionNeverRuns) {
    auto* part = ImageElement<ImageParts>("Part");
    int first = 0, second = 0, moved = 0;
    part->ChangeScale(glm::vec3(2), 0.5f, [&] { ++first; });
    part->MovePosition(glm::vec2(50, 0), 0.1f, [&] { ++moved; });  // another channel runs on
    Frames(2);
    part->ChangeScale(glm::vec3(3), 0.1f, [&] { ++second; });
    // Sixty frames are a full second, longer than the 0.5 s of the replaced tween. Had it still
    // been running, its action would have been counted by now.
    Frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(part->LocalScale(), glm::vec3(3));
}

TEST_F(PartsTest, DeactivatingAPartStopsItsTweensAndDropsTheirActions) {
    auto* part = ImageElement<ImageParts>("Part");
    int finished = 0;
    part->ChangeScale(glm::vec3(2), 0.2f, [&] { ++finished; });
    part->Deactivate();
    EXPECT_FALSE(part->IsActive());
    EXPECT_FALSE(part->gameObject()->activeSelf());
    part->Activate();
    // Thirty frames are 0.5 s, well past the tween's 0.2 s. The scale staying below 2 shows that
    // activating the part again does not resume the old tween.
    Frames(30);
    EXPECT_EQ(finished, 0);
    EXPECT_LT(part->LocalScale().x, 2.0f);
    // Nothing starts on an inactive part.
    part->Deactivate();
    // A duration of 0 would normally set the end value inside the call and run the action a frame
    // later. On an inactive part the action is dropped.
    part->ChangeScale(glm::vec3(5), 0.0f, [&] { ++finished; });
    Frames(2);
    EXPECT_EQ(finished, 0);
}

TEST_F(PartsTest, RotationInterpolatesTheAnglesAsNumbers) {
    auto* part = ImageElement<ImageParts>("Part");
    part->Rotate(glm::vec3(0, 0, 350));
    part->Rotate(10.0f, 1.0f);
    // With the step inside the call this makes 30 steps of 1/60 s, half of the 1 s turn: 350 + (10
    // - 350) / 2 = 180. The shorter way round would be at 0 here.
    Frames(29);  // half way: 350 -> 10 goes back through 180
    float z = part->transform().localEulerAngles().z;
    // The same direction can read as 180 or as -180, so only the size of the angle is compared.
    EXPECT_NEAR(std::abs(z), 180.0f, 2.0f);
}

TEST_F(PartsTest, ShowAndHideToggleOnlyTheWidgetAndHideOnAwakeHidesAtCreation) {
    auto* obj = Element("Hidden");
    auto* image = obj->AddComponent<ui::Image>();
    // The object is inactive while the part is added, so hideOnAwake is already set when
    // activation creates the part. On an active object the flag would come too late.
    obj->SetActive(false);
    auto* part = obj->AddComponent<ImageParts>();
    part->hideOnAwake = true;
    obj->SetActive(true);
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(part->IsActive());
    part->Show();
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(part->Width(), 200.0f);
}

TEST_F(PartsTest, TwoTapsWithinThePressGiveOneClick) {
    auto* button = ImageElement<ButtonParts>("Button");
    auto* face = ImageElement<ImageParts>("Face", button->gameObject());
    face->image()->raycastTarget = false;
    button->buttonImage = face;
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // The first press alone would be over within the 8 frames below: 0.125 s is 7.5 frames, so the
    // end value lands in the 8th step and the click one frame later. A count still at 0 after 3 +
    // 5 frames shows that the second press began the tween again.
    button->OnButtonClick();
    Frames(3);
    button->OnButtonClick();
    Frames(5);
    EXPECT_EQ(clicks, 0);  // the second press restarted the 0.125 s tween
    Frames(10);
    EXPECT_EQ(clicks, 1);
    // The face is still at its press scale after the click; the tween does not bring it back.
    EXPECT_EQ(face->LocalScale(), glm::vec3(ButtonParts::kPressScale));
}

TEST_F(PartsTest, AnOnlyOnceButtonTakesExactlyOneClickFromTheScreen) {
    auto* button = ImageElement<ButtonParts>("Button", nullptr, {540, 960}, {300, 120});
    // Without the press animation the click comes with the tap itself, so no frames have to pass
    // before counting.
    button->useAniamtion = false;
    button->isOnlyOnce = true;
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Frames(1);  // laid out
    Tap({540, 960});
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // Enable makes the used-up button take a click again.
    button->Enable();
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PartsTest, ButtonShowAndHideCoverItsFaceAndGroup) {
    auto* obj = Element("Button");
    obj->SetActive(false);  // parts are created when it becomes active, with everything below in place
    auto* image = obj->AddComponent<ui::Image>();
    auto* face = ImageElement<ImageParts>("Face", obj);
    auto* group = face->gameObject()->AddComponent<ui::CanvasGroup>();
    auto* button = obj->AddComponent<ButtonParts>();
    button->buttonImage = face;
    obj->SetActive(true);
    // Hide has to cover three things: the button's own image, the image of its face and the canvas
    // group on the face's object, whose alpha goes to 0. Show undoes all three.
    button->Hide();
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(face->image()->enabled());
    EXPECT_EQ(group->alpha, 0.0f);
    button->Show();
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(face->image()->enabled());
    EXPECT_EQ(group->alpha, 1.0f);
    // The colour goes to the face named in buttonImage.
    button->ChangeColor(glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(face->CurrentColor(), glm::vec4(1, 0, 0, 1));
}

TEST_F(PartsTest, AGaugeAlreadyAtItsTargetNeitherMovesNorFinishes) {
    auto* gauge = ImageElement<GaugeParts>("Gauge");
    auto* fill = ImageElement<ImageParts>("Fill", gauge->gameObject());
    fill->image()->type = ui::ImageType::Filled;
    gauge->fillArea = fill;
    gauge->UpdateFillAmount(0.5f);
    int finished = 0;
    // With nothing to move, the call returns a handle that is not running and drops the action.
    // Code that waits for the action has to allow for a gauge that is already at its target.
    TweenHandle h = gauge->UpdateFillAmount(0.5f, 1.0f, [&] { ++finished; });
    EXPECT_FALSE(h.IsRunning());
    Frames(5);
    EXPECT_EQ(finished, 0);
    // Above 1 is clamped; a duration of 0 becomes 0.01 s.
    gauge->UpdateFillAmount(4.0f, 0.0f, [&] { ++finished; });
    // 0.01 s is shorter than one frame of 1/60 s, so the first step, taken inside the call,
    // already reaches the clamped value 1.
    EXPECT_EQ(gauge->FillAmount(), 1.0f);
    // The action of the tween above is still pending. This call must neither add its 10 nor
    // replace that tween, so the count ends at exactly 1.
    gauge->UpdateFillAmount(1.0f, 1.0f, [&] { finished += 10; });  // already full
    Frames(2);
    EXPECT_EQ(finished, 1);
    gauge->ResetFillAmount();
    EXPECT_EQ(gauge->FillAmount(), 0.0f);
}

TEST_F(PartsTest, ReviveGaugeShowsWhatIsLeft) {
    auto* gauge = ImageElement<ReviveGauge>("Revive");
    struct Case {
        float max, now, fill;
    };
    // The fill is now divided by max and kept between 0 and 1: 1 of 4 gives 0.25 and 9 of 5 gives
    // 1. A max of 0 gives an empty gauge, not a division by zero.
    for (const Case& c : {Case{5, 5, 1}, Case{5, 0, 0}, Case{4, 1, 0.25f}, Case{5, 9, 1}, Case{0, 3, 0}}) {
        gauge->UpdateFillAmount(c.max, c.now);
        EXPECT_FLOAT_EQ(gauge->FillAmount(), c.fill) << c.max << "/" << c.now;
    }
}

TEST_F(PartsTest, LevelGaugeBarStopsAtFullAndIgnoresItsCurrentRate) {
    auto* gauge = ImageElement<LevelGauge>("Gauge");
    auto* bar = Element("Bar", gauge->gameObject())->AddComponent<GaugeBlock>();
    gauge->gaugeBlock = bar;
    gauge->Init();
    EXPECT_EQ(bar->LocalScale(), glm::vec3(0, 1, 1));
    // A rate of 3 is cut to 1. The 0.25 s take 15 frames, so the bar is at rest after 30.
    gauge->UpdateProgressBar(3.0f, 0.25f);
    Frames(30);
    EXPECT_EQ(bar->LocalScale(), glm::vec3(1, 1, 1));
    bar->ChangeScale(glm::vec3(0.5f, 1, 1));
    gauge->UpdateProgressBar(0.5f, 0.25f);  // the rate it shows: no tween starts
    // The y scale of 2 is a marker. A running tween would write the whole scale and pull y back to
    // 1, so finding it unchanged shows that none was started.
    bar->ChangeScale(glm::vec3(0.5f, 2, 1));
    Frames(30);
    EXPECT_EQ(bar->LocalScale(), glm::vec3(0.5f, 2, 1));
}

TEST_F(PartsTest, AnAppealButtonPulsesWhileActiveAndStartsOverWhenActivatedAgain) {
    auto* button = ImageElement<AppealButton>("Appeal");
    auto* face = ImageElement<ImageParts>("Face", button->gameObject());
    button->buttonImage = face;
    auto* shineHolder = Element("Shine", button->gameObject())->AddComponent<KagayakiEffect>();
    button->kagayakiEffect = shineHolder;
    button->Activate();
    EXPECT_EQ(face->LocalScale(), glm::vec3(1.0f / 60.0f / AppealButton::kPopInDuration));  // pop-in begins
    // Twenty frames are enough for the pop-in but stay below the first delay of 0.5 s, or 30
    // frames, so the button itself is still at rest.
    Frames(20);
    EXPECT_EQ(face->LocalScale(), glm::vec3(1));
    EXPECT_EQ(button->LocalScale(), glm::vec3(1));  // first delay 0.5 s
    Frames(12);                                     // 32 frames > 0.5 s
    EXPECT_GT(button->LocalScale().x, 1.0f);
    EXPECT_EQ(shineHolder->Width(), 350.0f);

    // Activating again must count the first delay from zero: 25 frames are about 0.42 s and 35
    // about 0.58 s. The scale is set to 1 by hand because the stopped pulse may have left it part
    // of the way.
    button->Deactivate();
    button->Activate();
    button->ChangeScale(glm::vec3(1));
    Frames(25);  // less than the first delay: no pulse yet
    EXPECT_EQ(button->LocalScale(), glm::vec3(1));
    Frames(10);
    EXPECT_GT(button->LocalScale().x, 1.0f);

    button->Deactivate();
    button->gameObject()->SetActive(true);  // active object, but the part was deactivated
    button->ChangeScale(glm::vec3(1));
    // Four seconds are many times the first delay, so a pulse would have shown. Switching the
    // object on does not bring it back; that takes the part's own Activate.
    Frames(240);
    EXPECT_EQ(button->LocalScale(), glm::vec3(1));
}

TEST_F(PartsTest, TheShineSweepsAcrossAndParksOffTheLeftEdge) {
    auto* holder = Element("Effect");
    // The holder stays inactive until the shine is in place below it. The effect looks up its
    // image when it wakes, as the ASSERT below shows: nothing here assigns kagayakiImage.
    holder->SetActive(false);
    auto* shine = ImageElement<ImageParts>("Shine", holder);
    auto* effect = holder->AddComponent<KagayakiEffect>();
    holder->SetActive(true);
    ASSERT_EQ(effect->kagayakiImage.get(), shine);
    auto* rect = shine->rectTransform();
    effect->ShowKagayaki({350, 140}, 0.5f, 1.0f);
    // The width is the given 350 times the rate of 0.5.
    EXPECT_EQ(effect->Width(), 175.0f);
    Frames(30);
    // The anchor runs from -0.5 to 1.7 in 1 s. With the step inside the call 31 steps have passed:
    // -0.5 + 2.2 * 31/60 is about 0.637.
    EXPECT_NEAR(rect->anchorMin().x, UiTween::Lerp(-0.5f, 1.7f, 31.0f / 60.0f), 1e-3f);
    effect->ResetPos();
    // These frames show that ResetPos also ends the sweep; a tween still running would have moved
    // the anchors away from -0.5.
    Frames(5);
    EXPECT_EQ(rect->anchorMin().x, -0.5f);
    EXPECT_EQ(rect->anchorMax().x, -0.5f);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0));
}

TEST_F(PartsTest, TextTweensAndWaitingOnTheirHandle) {
    auto* text = TextElement<TextParts>("Text", nullptr, "hello");
    EXPECT_EQ(text->InitColor(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    TweenHandle h = text->ChangeTextColor(glm::vec4(0.2f, 0.4f, 0.6f, 0.0f), 0.05f);
    EXPECT_TRUE(h.IsRunning());
    Frames(2);  // three steps of 1/60 s: at the end
    ExpectNear(text->CurrentColor(), glm::vec4(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_TRUE(h.IsRunning());  // the action frame is still to come
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    text->Show("bye");
    EXPECT_EQ(text->CurrentText(), "bye");
    text->ResetText();
    EXPECT_EQ(text->CurrentText(), "");
}

}  // namespace
