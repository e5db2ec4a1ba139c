// Dialogs, floating messages, fading and blinking texts, the level caption.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/manager/MoneyManager.h"
#include "platform/storage/DataFolder.h"
#include "ui/OverlayFixture.h"
#include "ui/parts/ImageParts.h"
#include "ui/text/CurrentCoinText.h"
#include "ui/text/Dialog.h"
#include "ui/text/FadeInText.h"
#include "ui/text/FrashingText.h"
#include "ui/text/LevelText.h"
#include "ui/text/Message.h"
#include "ui/text/SentenceUI.h"
#include "ui/text/WorldText.h"
#include "platform/render/TextMesh.h"
#include "support/PrefsFolder.h"

using namespace platform;
using namespace Vornik;

namespace {

// Common ground for the tests that need a scene. Frames(n) moves the clock on by sixtieths of a
// second, so a 0.5 s effect lasts 30 frames and one frame is 1/30 of it, the figure that recurs in
// the checks below.
class TextsTest : public OverlayTest {
  protected:
    // folder_ is a member, so it is built before SetUp runs and is destroyed only after TearDown;
    // the whole life of the scene falls inside it.
    void SetUp() override {
        OverlayTest::SetUp();
        Frames(1);
    }
    // The level caption reads the stored level: a scratch data folder, never the player's own.
    ScopedDataFolder folder_;
};

TEST(AlignMessageTest, MarkersBecomeLineBreaks) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"no marker here", "no marker here"},
        {"one \u00A5n two \u00A5n three", "one\ntwo\nthree"},
        {" \u00A5n ", "\n"},
        {"tight\u00A5nstays", "tight\u00A5nstays"},  // only the spaced form is a marker
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Dialog::AlignMessage(c.in), c.out) << c.in;
}

TEST_F(TextsTest, ADialogThatDoesNotStartShownHidesItsPartsAndShowsThemWithAMessage) {
    auto* obj = Element("Dialog");
    // Kept inactive while it is wired up, so messageText is already set when the dialog is first
    // activated.
    obj->SetActive(false);
    auto* message = TextElement<TextParts>("Message", obj, "...");
    auto* button = ImageElement<ImageParts>("Ok", obj);
    button->gameObject()->SetActive(false);  // inactive parts belong to the dialog too
    auto* dialog = obj->AddComponent<Dialog>();
    dialog->messageText = message;
    obj->SetActive(true);
    Frames(1);
    EXPECT_EQ(dialog->partsList.size(), 2u);
    EXPECT_FALSE(message->text()->enabled());
    EXPECT_FALSE(button->image()->enabled());
    dialog->Show("Sure? \u00A5n Really?");
    EXPECT_TRUE(dialog->isShow);
    EXPECT_TRUE(message->text()->enabled());
    // This reads the image's own enabled flag. The button's object was switched off above and
    // nothing here switches it on again.
    EXPECT_TRUE(button->image()->enabled());
    EXPECT_EQ(message->CurrentText(), "Sure?\nReally?");
}

TEST_F(TextsTest, AMessageRisesIntoPlaceFadesAndASecondOneStartsFromTheBottom) {
    auto* message = TextElement<Message>("Message");
    glm::vec3 home = message->initPos;
    message->Display("Great!", 0.5f);
    EXPECT_EQ(message->CurrentText(), "Great!");
    // No frame has run since Display, yet one step is already applied: 1/30 of the rise is done
    // and 29/30 of kRise is left.
    EXPECT_NEAR(message->MyLocalPos().y, home.y - Message::kRise * (1.0f - 1.0f / 30.0f), 1e-2f);
    Frames(15);
    float halfway = message->MyLocalPos().y;
    EXPECT_GT(halfway, home.y - Message::kRise);
    EXPECT_LT(message->CurrentColor().a, 1.0f);
    message->Display("Again", 0.5f);
    EXPECT_LT(message->MyLocalPos().y, halfway);  // back near the bottom
    EXPECT_NEAR(message->CurrentColor().a, 1.0f - 1.0f / 30.0f, 1e-3f);
    // The second Display starts a full 0.5 s of its own, so it takes 30 more frames whatever the
    // first had left.
    Frames(30);
    EXPECT_NEAR(message->MyLocalPos().y, home.y, 1e-3f);
    EXPECT_FALSE(message->text()->enabled());  // hidden at the end
}

TEST_F(TextsTest, AFadeInTextStartsTransparentOnEveryActivation) {
    auto* text = TextElement<FadeInText>("Fade", nullptr, "Tap to start");
    text->fadeDuration = 0.5f;
    // The second round starts from the full alpha left by the first, which proves that activation
    // resets the fade.
    for (int round = 0; round < 2; ++round) {
        text->Deactivate();
        text->Activate();
        EXPECT_NEAR(text->CurrentColor().a, 1.0f / 30.0f, 1e-3f);
        Frames(30);
        EXPECT_FLOAT_EQ(text->CurrentColor().a, 1.0f);
    }
}

TEST_F(TextsTest, AFlashingTextBlinksWhileActiveAndStopsWhenDeactivated) {
    auto* text = TextElement<FrashingText>("Blink", nullptr, "Tap");
    text->frashDuration = 0.25f;
    text->Activate();
    Frames(5);  // the first 0.1 s rest
    EXPECT_FLOAT_EQ(text->CurrentColor().a, 1.0f);
    // Counted from activation this is frame 21: 6 frames of rest and 15 for the 0.25 s fade out.
    // The next 16 frames cover the fade back in.
    Frames(16);
    EXPECT_LT(text->CurrentColor().a, 0.1f);  // faded out
    Frames(16);
    EXPECT_GT(text->CurrentColor().a, 0.9f);  // back in
    text->Deactivate();
    // Switched on through the object and not through Activate, so that the text is active again
    // without asking for a new blink.
    text->gameObject()->SetActive(true);
    text->ChangeTextColor(text->InitColor());
    Frames(60);
    EXPECT_FLOAT_EQ(text->CurrentColor().a, 1.0f);
}

TEST_F(TextsTest, TheLevelCaptionShowsTheLevelWhenActivated) {
    auto* caption = TextElement<LevelText>("Level", nullptr, "LEVEL ?");
    caption->Activate();
    // The test stores no level, so the caption shows the level read from a fresh scratch folder.
    EXPECT_EQ(caption->CurrentText(), "LEVEL 1");
}

TEST_F(TextsTest, ASentencePopsInWithItsGroup) {
    auto* obj = Element("Sentence");
    obj->AddComponent<ui::Image>();
    auto* group = obj->AddComponent<ui::CanvasGroup>();
    auto* sentence = obj->AddComponent<SentenceUI>();
    sentence->Prepare();
    EXPECT_EQ(group->alpha, 0.0f);
    sentence->Show();
    Frames(20);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_NEAR(sentence->LocalScale().x, SentenceUI::kPopScale, 1e-4f);
    // No frame runs before the check, so this change must take effect within the call.
    sentence->ChangeAlpha(0.0f, 0.0f);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(TextsTest, TheCoinCounterFollowsTheShownAmountWhileCoinsFlyToIt) {
    // mkdtemp needs the six trailing X's and overwrites them in place, so afterwards pattern holds
    // the real folder name, used again for the removal at the end.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "pincut-coins-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Set before the manager is created, so that it works on the scratch folder from its first
    // access.
    DataFolder::SetPath(pattern);
    auto* money = CreateObject("MoneyManager")->AddComponent<MoneyManager>();
    auto* counter = TextElement<CurrentCoinText>("Coins", nullptr, "?");
    auto* quiet = Element("Quiet");
    // Inactive until subscribeToMoneyManager is cleared; activated earlier, the counter would
    // still have the flag's default.
    quiet->SetActive(false);
    quiet->AddComponent<ui::Text>();
    auto* unsubscribed = quiet->AddComponent<CurrentCoinText>();
    unsubscribed->subscribeToMoneyManager = false;
    quiet->SetActive(true);
    counter->Activate();
    EXPECT_EQ(counter->CurrentText(), std::to_string(money->CurrentAmount()));
    std::int64_t before = money->CurrentAmount();
    money->EarnOnView(25);  // the level's pending earnings show at once
    EXPECT_EQ(counter->CurrentText(), std::to_string(before + 25));
    EXPECT_EQ(unsubscribed->CurrentText(), "");
    unsubscribed->EnableToSubScrive();
    unsubscribed->EnableToSubScrive();  // once only
    // One entry for counter and one for unsubscribed; a repeated subscription would make it three.
    EXPECT_EQ(money->onUpdateAmountAction.Count(), 2u);
    Destroy(counter->gameObject());
    Frames(1);
    // The destroyed counter has taken its own handler off the action, and the one left belongs to
    // unsubscribed.
    EXPECT_EQ(money->onUpdateAmountAction.Count(), 1u);
    // The manager goes first, then the path is reset, and only then is the folder removed, so
    // nothing still points at it. The error_code form keeps a failed removal from throwing.
    Destroy(money->gameObject());
    Frames(1);
    DataFolder::SetPath({});
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}

}  // namespace

TEST_F(TextsTest, AWorldTextShowsItsTextAndTweensItsColourOnTheMapObjectsDriver) {
    SceneObject* obj = CreateObject("Score");
    obj->AddComponent<TextMesh>();
    auto* text = obj->AddComponent<WorldText>();
    text->UpdateText("+100");
    text->UpdateFontSize(48);
    EXPECT_EQ(obj->GetComponent<TextMesh>()->text, "+100");
    EXPECT_EQ(obj->GetComponent<TextMesh>()->fontSize, 48);

    int finished = 0, dropped = 0;
    text->ChangeColor(glm::vec4(1, 1, 1, 1), glm::vec4(1, 0, 0, 0), 0.5f, [&] { ++dropped; });
    Frames(15);  // a quarter second: half way
    // Alpha runs from 1 to 0 in 30 frames, about 0.033 a frame, so the tolerance allows roughly
    // one frame either way.
    EXPECT_NEAR(text->MyColor().a, 0.5f, 0.05f);
    // A new tween goes on from where the colour is; the first one's action is never called.
    text->ChangeColor(glm::vec4(0, 0, 1, 1), 0.0f, [&] { ++finished; });
    Frames(3);
    EXPECT_EQ(text->MyColor(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(finished, 1);
    // The first tween had 15 frames to go when it was replaced. Running 40 passes its planned end,
    // so a late call of its action would show in dropped, and a repeated call of the second in
    // finished.
    Frames(40);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(finished, 1);
}
