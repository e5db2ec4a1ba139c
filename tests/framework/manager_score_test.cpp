// The score and combo services of the framework and their on-screen texts.
#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "framework/ManagerFixture.h"
#include "framework/manager/BestScoreObserver.h"
#include "ui/localisation/LanguageTranslater.h"
#include "framework/manager/ComboManager.h"
#include "framework/manager/PlayingResultText.h"
#include "framework/manager/ScoreManager.h"
#include "framework/manager/ScoreObserver.h"
#include "platform/core/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sdk/storage/SecurePrefs.h"

using Mabble::SecurePrefs;
using Vornik::BestScoreObserver;
using Vornik::ComboManager;
using Vornik::PlayingResultText;
using Vornik::ScoreManager;
using Vornik::ScoreObserver;

using ScoreManagerTest = ManagerTest;

// The tests make the score, combo and result-text components in a scene, drive them through their
// public calls and read back the getters, the shown texts and the encrypted preferences. A score
// change goes from the manager to its scoreObserver, which turns it into the running total and a
// floating amount, so the tests look at the observer to see what the player would see. Stored
// scores have to be written before Init is called. Where something moves or fades, the test
// advances a number of frames and looks again.
TEST_F(ScoreManagerTest, WithoutAnObserverInTheSceneOneIsMadeUnderObservers) {
    auto* score = Make<ScoreManager>("ScoreManager");
    ASSERT_TRUE(score->scoreObserver);
    EXPECT_EQ(score->scoreObserver->gameObject()->name(), "ScoreObserver");
    EXPECT_EQ(score->scoreObserver->transform().parent()->gameObject()->name(), "Observers");
    EXPECT_NE(dynamic_cast<ScoreObserver*>(score->scoreObserver.get()), nullptr);
}

TEST_F(ScoreManagerTest, InitShowsTheStoredScores) {
    SecurePrefs::SaveEncryptedInt("CurrentScore", 40);
    SecurePrefs::SaveEncryptedInt("BestScore", 75);
    auto* score = Make<ScoreManager>("ScoreManager");
    auto* best = Make<BestScoreObserver>("Best");
    // Attach the observer before Init: its text is checked right after, with no other call in
    // between that could have filled it.
    score->bestScoreObserver = best;
    score->Init();
    EXPECT_EQ(score->CurrentScore(), 40);
    EXPECT_EQ(score->CurrentBestScore(), 75);
    EXPECT_EQ(static_cast<ScoreObserver*>(score->scoreObserver.get())->ShownText(), "40");
    // The caption comes from the string table, in the player's language.
    EXPECT_EQ(best->ShownText(), "Best : 75");
    Vornik::LanguageTranslater::SetLangByUser(Vornik::LanguageTranslater::Language::ChineseSimplified);
    // The caption is redrawn by Notify. Only the word changes with the language; the 75 stays.
    best->Notify();
    EXPECT_EQ(best->ShownText(), "最佳 : 75");
    // The language is set through a static call, not on an object of this scene, so it is put back
    // before other tests run.
    Vornik::LanguageTranslater::Reset();
}

TEST_F(ScoreManagerTest, TheScoreStopsAtItsMaximum) {
    struct Case {
        int start, add, expected;
    };
    // 999999990 + 5 stays under the cap of 999999999 and is kept whole, while + 10 would be one
    // over and is cut to the cap. The last case adds the largest 32-bit int to a full score: a
    // plain int sum would overflow, so the limit must hold without relying on that sum.
    for (const Case& c : {Case{999999990, 5, 999999995}, Case{999999990, 10, 999999999},
                          Case{999999999, 1, 999999999}, Case{999999999, 2147483647, 999999999}}) {
        SCOPED_TRACE(c.start);
        SecurePrefs::SetEncryptedInt("CurrentScore", c.start);
        // A new scene for each case lets the next manager start from the preference just written
        // and not from the score of the case before.
        ReloadScene();
        auto* score = Make<ScoreManager>("ScoreManager");
        score->Init();
        score->Increase(c.add);
        EXPECT_EQ(score->CurrentScore(), c.expected);
        // This is the amount asked for, not the part that fitted: in the second case the score
        // gains 9 and this still reads 10.
        EXPECT_EQ(score->AdditionalScore(), c.add);
    }
}

TEST_F(ScoreManagerTest, AnAddedAmountFloatsUpHeadedByItsMessage) {
    auto* score = Make<ScoreManager>("ScoreManager");
    auto* observer = static_cast<ScoreObserver*>(score->scoreObserver.get());
    std::vector<std::pair<std::string, glm::vec3>> shown;
    observer->onShowAddValue.Add([&](const std::string& t, const glm::vec3& p) { shown.emplace_back(t, p); });

    // An empty message gives the bare amount, while a message gets a line of its own above it. The
    // position reaches the listener unchanged.
    score->Increase(5, glm::vec3(1, 2, 0), "");
    score->Increase(5, glm::vec3(3, 4, 0), "NICE");
    score->Increase(0, glm::vec3(5, 6, 0), "NICE");  // nothing added: nothing floats
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "+5");
    EXPECT_EQ(shown[0].second, glm::vec3(1, 2, 0));
    EXPECT_EQ(shown[1].first, "NICE\n+5");
    // The score text shows the total, 5 + 5 + 0, not the last amount.
    EXPECT_EQ(observer->ShownText(), "10");
}

// Without texts set in the scene, the observer makes the score text on the game screen and a spawner
// of floating amounts there; each added amount floats from its spot and goes away.
TEST_F(ScoreManagerTest, TheObserverMakesItsTextsOnTheGameScreenAndFloatsEachAmountAway) {
    // The panels come first because the score text is expected under the object named Game as soon
    // as the manager has been made.
    platform::Instantiate(*platform::Template::FromJson(nlohmann::json::parse(R"({"name": "Panels",
        "components": [{"type": "RectTransform"}, {"type": "PanelSwitcher"}],
        "children": [{"name": "Game", "components": [{"type": "RectTransform"},
                                                     {"type": "Panel", "fields": {"panelType": "Game"}}]}]})"),
                                                    "panels.json"));
    auto* score = Make<ScoreManager>("ScoreManager");
    auto* observer = static_cast<ScoreObserver*>(score->scoreObserver.get());
    ASSERT_TRUE(observer->scoreText.label);
    platform::SceneObject* label = observer->scoreText.label->gameObject();
    EXPECT_EQ(label->transform().parent()->gameObject()->name(), "Game");
    EXPECT_EQ(label->GetComponent<platform::ui::RectTransform>()->anchoredPosition(), glm::vec2(0, -275));
    ASSERT_TRUE(observer->addScoreTextSpawner);
    EXPECT_EQ(observer->addScoreTextSpawner->transform().parent()->gameObject()->name(), "Game");
    score->Init();
    EXPECT_EQ(observer->scoreText.label->text, "0");

    // With a message: at the spot, 0.8 in size, rising 60 in a quarter second, gone after 1.1 s.
    score->Increase(5, glm::vec3(300, 400, 0), "NICE");
    EXPECT_EQ(observer->scoreText.label->text, "5");
    auto shown = observer->addScoreTextSpawner->GetCurrentActiveObjList();
    ASSERT_EQ(shown.size(), 1u);
    platform::SceneObject* floating = shown[0];
    EXPECT_EQ(floating->GetComponent<platform::ui::Text>()->text, "NICE\n+5");
    EXPECT_EQ(floating->transform().localScale(), glm::vec3(0.8f));
    // A small negative tilt can be read back as an angle just below 360, so -5 may come out as
    // 355. The second comparison accepts that form.
    float tilt = floating->transform().localEulerAngles().z;
    EXPECT_TRUE(std::abs(tilt) <= 10.0f || std::abs(tilt - 360.0f) <= 10.0f) << tilt;
    EXPECT_NEAR(floating->transform().position().y, 400.0f, 1.0f);
    // The frame counts fit 60 frames a second: 20 frames are 0.33 s, past the rise, 60 in all are
    // 1.0 s, still on screen, and 72 are 1.2 s, past the end.
    Frames(20);
    EXPECT_NEAR(floating->transform().position().x, 300.0f, 1.0f);
    EXPECT_NEAR(floating->transform().position().y, 460.0f, 1.0f);
    Frames(40);
    EXPECT_TRUE(floating->activeSelf());
    Frames(12);
    EXPECT_FALSE(floating->activeSelf());

    // Without one (the world-position form): the pooled text again, full size, gone after 0.95 s.
    score->Increase(7);
    // Only the position is passed, so the "+7" has to come from the Increase before it. The
    // std::any must hold exactly a glm::vec3, since a value can only be taken out under its stored
    // type.
    observer->Notify(std::any(glm::vec3(100, 200, 0)));
    ASSERT_TRUE(floating->activeSelf());
    EXPECT_EQ(floating->GetComponent<platform::ui::Text>()->text, "+7");
    EXPECT_EQ(floating->transform().localScale(), glm::vec3(1.0f));
    // 50 frames are 0.83 s and 60 are 1.0 s, one on each side of the 0.95 s.
    Frames(50);
    EXPECT_TRUE(floating->activeSelf());
    Frames(10);
    EXPECT_FALSE(floating->activeSelf());
    // Two amounts were shown one after the other and a single object served both.
    EXPECT_EQ(observer->addScoreTextSpawner->PoolSize(), 1);
}

TEST_F(ScoreManagerTest, ResetKeepsANewBestAndNeverLowersIt) {
    auto* score = Make<ScoreManager>("ScoreManager");
    score->Init();
    score->Increase(50);
    EXPECT_TRUE(score->IsBestScore());
    score->ResetCurrentScore();
    // The default of -1 differs from the expected values, so a key that was never written fails
    // the check, where a default of 0 could hide it.
    EXPECT_EQ(SecurePrefs::LoadEncryptedInt("BestScore", -1), 50);
    EXPECT_EQ(SecurePrefs::LoadEncryptedInt("CurrentScore", -1), 0);
    // This run of 20 ends below the best of 50, so the reset may clear the current score but has
    // to leave the best alone.
    score->Increase(20);
    score->ResetCurrentScore();
    EXPECT_EQ(SecurePrefs::LoadEncryptedInt("BestScore", -1), 50);
    EXPECT_EQ(score->CurrentBestScore(), 50);
}

TEST_F(ScoreManagerTest, TheComboCountsHitsInARowAndReportsABrokenRun) {
    auto* combo = Make<ComboManager>("ComboManager");
    std::vector<std::string> messages;
    combo->onMessage.Add([&](const std::string& text, float seconds) {
        messages.push_back(text);
        EXPECT_EQ(seconds, 0.5f);
    });
    EXPECT_EQ(combo->CurrentCombo(), 0);
    // Counting starts at one after Init, not at zero, which is why two increases give 3 and a
    // broken run goes back to 1.
    combo->Init();
    combo->ResetCombo();  // a run of one is not broken
    combo->Increase();
    combo->Increase();
    EXPECT_EQ(combo->CurrentCombo(), 3);
    combo->ResetCombo();
    EXPECT_EQ(combo->CurrentCombo(), 1);
    // One message for each increase and one for the reset from 3. The earlier reset, at a run of
    // one, added nothing.
    EXPECT_EQ(messages, (std::vector<std::string>{"GOOD!", "GOOD!", "MISS"}));
    EXPECT_FALSE(SecurePrefs::HasEncryptedKey("CurrentCombo"));
}

TEST_F(ScoreManagerTest, AResultTextRisesFadesAndHidesInHalfASecondInItsLabelsColour) {
    auto* player = platform::CreateObject("Ball");
    player->SetTag("Player");
    player->transform().SetPosition(glm::vec3(2, 3, 0));
    auto* obj = platform::CreateObject("ResultText");
    auto* label = obj->AddComponent<platform::ui::Text>();
    label->color = glm::vec4(1, 0.8f, 0, 1);
    auto* text = obj->AddComponent<PlayingResultText>();
    text->Display(12);
    EXPECT_EQ(label->text, "+12");
    EXPECT_TRUE(obj->activeSelf());
    // Display fills in sPos and ePos, so they are read after it. The copy is the reference for the
    // rise of 70.
    const glm::vec3 start = text->sPos;
    EXPECT_EQ(text->ePos, start + glm::vec3(0, 70, 0));
    // At 60 frames a second this is 0.25 s, half the display time, so the alpha should be near
    // 0.5.
    Frames(15);
    // Half way the label is drawn half faded, in its own colour.
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_GT(text->transform().localPosition().y, start.y);
    EXPECT_NEAR(label->color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(label->color.g, 0.8f);
    Frames(20);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    // 35 frames run past the half second, yet the text rests exactly on its end point and does not
    // overshoot.
    EXPECT_EQ(text->transform().localPosition(), text->ePos);
}
