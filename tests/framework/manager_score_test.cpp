// The score and combo services of the framework and their on-screen texts.
#include <string>
#include <vector>

#include "framework/ManagerFixture.h"
#include "framework/manager/BestScoreObserver.h"
#include "ui/localisation/LanguageTranslater.h"
#include "framework/manager/ComboManager.h"
#include "framework/manager/PlayingResultText.h"
#include "framework/manager/ScoreManager.h"
#include "framework/manager/ScoreObserver.h"
#include "sdk/storage/SecurePrefs.h"

using Mabble::SecurePrefs;
using Vornik::BestScoreObserver;
using Vornik::ComboManager;
using Vornik::PlayingResultText;
using Vornik::ScoreManager;
using Vornik::ScoreObserver;

using ScoreManagerTest = ManagerTest;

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
    score->bestScoreObserver = best;
    score->Init();
    EXPECT_EQ(score->CurrentScore(), 40);
    EXPECT_EQ(score->CurrentBestScore(), 75);
    EXPECT_EQ(static_cast<ScoreObserver*>(score->scoreObserver.get())->ShownText(), "40");
    // The caption comes from the string table, in the player's language.
    EXPECT_EQ(best->ShownText(), "Best : 75");
    Vornik::LanguageTranslater::SetLangByUser(Vornik::LanguageTranslater::Language::ChineseSimplified);
    best->Notify();
    EXPECT_EQ(best->ShownText(), "最佳 : 75");
    Vornik::LanguageTranslater::Reset();
}

TEST_F(ScoreManagerTest, TheScoreStopsAtItsMaximum) {
    struct Case {
        int start, add, expected;
    };
    for (const Case& c : {Case{999999990, 5, 999999995}, Case{999999990, 10, 999999999},
                          Case{999999999, 1, 999999999}, Case{999999999, 2147483647, 999999999}}) {
        SCOPED_TRACE(c.start);
        SecurePrefs::SetEncryptedInt("CurrentScore", c.start);
        ReloadScene();
        auto* score = Make<ScoreManager>("ScoreManager");
        score->Init();
        score->Increase(c.add);
        EXPECT_EQ(score->CurrentScore(), c.expected);
        EXPECT_EQ(score->AdditionalScore(), c.add);
    }
}

TEST_F(ScoreManagerTest, AnAddedAmountFloatsUpHeadedByItsMessage) {
    auto* score = Make<ScoreManager>("ScoreManager");
    auto* observer = static_cast<ScoreObserver*>(score->scoreObserver.get());
    std::vector<std::pair<std::string, glm::vec3>> shown;
    observer->onShowAddValue.Add([&](const std::string& t, const glm::vec3& p) { shown.emplace_back(t, p); });

    score->Increase(5, glm::vec3(1, 2, 0), "");
    score->Increase(5, glm::vec3(3, 4, 0), "NICE");
    score->Increase(0, glm::vec3(5, 6, 0), "NICE");  // nothing added: nothing floats
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "+5");
    EXPECT_EQ(shown[0].second, glm::vec3(1, 2, 0));
    EXPECT_EQ(shown[1].first, "NICE\n+5");
    EXPECT_EQ(observer->ShownText(), "10");
}

TEST_F(ScoreManagerTest, ResetKeepsANewBestAndNeverLowersIt) {
    auto* score = Make<ScoreManager>("ScoreManager");
    score->Init();
    score->Increase(50);
    EXPECT_TRUE(score->IsBestScore());
    score->ResetCurrentScore();
    EXPECT_EQ(SecurePrefs::LoadEncryptedInt("BestScore", -1), 50);
    EXPECT_EQ(SecurePrefs::LoadEncryptedInt("CurrentScore", -1), 0);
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
    combo->Init();
    combo->ResetCombo();  // a run of one is not broken
    combo->Increase();
    combo->Increase();
    EXPECT_EQ(combo->CurrentCombo(), 3);
    combo->ResetCombo();
    EXPECT_EQ(combo->CurrentCombo(), 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"GOOD!", "GOOD!", "MISS"}));
    EXPECT_FALSE(SecurePrefs::HasEncryptedKey("CurrentCombo"));
}

TEST_F(ScoreManagerTest, AResultTextRisesFadesAndHidesInHalfASecond) {
    auto* player = platform::CreateObject("Ball");
    player->SetTag("Player");
    player->transform().SetPosition(glm::vec3(2, 3, 0));
    auto* text = Make<PlayingResultText>("ResultText");
    text->initialColor = glm::vec4(1, 0.8f, 0, 1);
    text->Display(12);
    EXPECT_EQ(text->ShownText(), "+12");
    EXPECT_TRUE(text->gameObject()->activeSelf());
    const glm::vec3 start = text->sPos;
    EXPECT_EQ(text->ePos, start + glm::vec3(0, 70, 0));
    Frames(15);
    EXPECT_TRUE(text->gameObject()->activeSelf());
    EXPECT_GT(text->transform().localPosition().y, start.y);
    Frames(20);
    EXPECT_FALSE(text->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(text->CurrentColor().a, 0.0f);
    EXPECT_FLOAT_EQ(text->CurrentColor().g, 0.8f);
    EXPECT_EQ(text->transform().localPosition(), text->ePos);
}
