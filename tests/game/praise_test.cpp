// Praise checkers and the floating words: the speed over two frames against 15 units per second,
// one-off checkers, the words RANDOM draws, entries that are no stage object, and the word's flight
// on the shipped canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "framework/core/Config.h"
#include "framework/placement/Spawner.h"
#include "game/sound/ThisSoundManager.h"
#include "game/stage/PraiseChcker.h"
#include "game/stage/PraiseManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Trace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "ui/parts/TextParts.h"

using namespace platform;
using Word = PraiseChcker::PraiseWord;

namespace {

class PraiseTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().GetOrAddModule<ui::UiSystem>();
        auto* camObj = CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform().SetPosition({0, 0, -30});
        camera = camObj->AddComponent<Camera>();
        canvas = Instantiate(Resources::Load<Template>("templates/ui/canvas.json"));
        ASSERT_NE(canvas, nullptr);
        // The canvas's own, with its spawner of the shipped floating text.
        manager = canvas->GetComponentInChildren<PraiseManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(PraiseManager::Instance(), manager);
        ASSERT_TRUE(manager->textSpawner);
        Trace::SetListener([this](const nlohmann::json& j) {
            if (j["event"] == "praise") words.push_back(j["word"]);
        });
        Frames(1);
    }
    void TearDown() override {
        Trace::SetListener(nullptr);
        EngineTest::TearDown();
    }
    PraiseChcker* Checker(Word word, bool once = false) {
        auto* obj = CreateObject("Checker");
        obj->transform().SetPosition({0, -2, 0});
        obj->AddComponent<BoxCollider>()->SetIsTrigger(true);
        auto* checker = obj->AddComponent<PraiseChcker>();
        checker->wordType = word;
        checker->isOnlyOnce = once;
        return checker;
    }
    Collider* Body(const char* tag = "StageObject") {
        auto* obj = CreateObject("Body");
        obj->SetTag(tag);
        obj->transform().SetPosition({0, 0, 0});
        return obj->AddComponent<SphereCollider>();
    }
    // The body enters the checker and goes on at `speed` downwards for the two measured frames.
    void Pass(PraiseChcker* checker, Collider* body, float speed) {
        body->transform().SetPosition({0, 0, 0});
        checker->OnTriggerEnter(body);
        for (int i = 1; i <= 2; ++i) {
            body->transform().SetPosition({0, -speed * i / 60.0f, 0});
            Frames(1);
        }
        Frames(1);
    }

    Camera* camera = nullptr;
    SceneObject* canvas = nullptr;
    PraiseManager* manager = nullptr;
    std::vector<std::string> words;
};

}  // namespace

TEST_F(PraiseTest, ABodyIsPraisedFromFifteenUnitsPerSecondOverTwoFrames) {
    struct Case {
        float speed;
        bool praised;
    };
    // Just above 15: the two frames' time is the engine's own, in floats.
    for (Case c : {Case{14.9f, false}, Case{15.01f, true}, Case{40.0f, true}, Case{0.0f, false}}) {
        words.clear();
        Pass(Checker(Word::YEAH), Body(), c.speed);
        EXPECT_EQ(words, c.praised ? std::vector<std::string>{"Yeah!"} : std::vector<std::string>{}) << c.speed;
    }
}

TEST_F(PraiseTest, AOneOffCheckerPraisesTheFirstFastBodyOnly) {
    // Two balls dropped through each checker from 12 units above it, one after the other.
    PraiseChcker* once = Checker(Word::STRIKE, true);
    PraiseChcker* always = Checker(Word::COOL, false);
    always->transform().SetPosition({6, -2, 0});
    for (int drop = 0; drop < 2; ++drop) {
        for (float x : {0.0f, 6.0f}) {
            Collider* ball = Body();
            ball->transform().SetPosition({x, 10, 0});
            ball->gameObject()->AddComponent<Rigidbody>();
        }
        Frames(90);
    }
    EXPECT_EQ(std::multiset<std::string>(words.begin(), words.end()),
              (std::multiset<std::string>{"Strike!", "Cool!", "Cool!"}));
    EXPECT_FALSE(once->gameObject()->GetComponent<Collider>()->enabled());
    EXPECT_TRUE(always->gameObject()->GetComponent<Collider>()->enabled());
}

TEST_F(PraiseTest, OnlyStageObjectsArePraisedEvenByACheckerThatNeedsNoSpeed) {
    PraiseChcker* checker = Checker(Word::HOOOO);
    checker->isAlways = true;
    for (const char* tag : {"Target", "Rope", "Untagged"}) Pass(checker, Body(tag), 30.0f);
    EXPECT_TRUE(words.empty());
    // A slow ball is praised at once by it: no speed test.
    Pass(checker, Body(), 0.0f);
    EXPECT_EQ(words, std::vector<std::string>{"Hoooo!"});
}

TEST_F(PraiseTest, EachWordHasItsTextAndRandomDrawsOnlyThePlainThree) {
    PraiseChcker* checker = Checker(Word::RANDOM);
    const std::vector<std::pair<Word, std::string>> texts{
        {Word::YEAH, "Yeah!"},     {Word::COOL, "Cool!"},     {Word::WOOHOO, "Woohoo!"}, {Word::YEAAAH, "Yeaaah!"},
        {Word::COOOOL, "Cooool!"}, {Word::HOOOO, "Hoooo!"},   {Word::STRIKE, "Strike!"}, {static_cast<Word>(8), ""},
        {static_cast<Word>(-1), ""}};
    for (auto& [word, text] : texts) EXPECT_EQ(checker->WordToStr(word), text);
    std::set<std::string> drawn;
    for (int i = 0; i < 300; ++i) drawn.insert(checker->WordToStr(Word::RANDOM));
    EXPECT_EQ(drawn, (std::set<std::string>{"Yeah!", "Cool!", "Woohoo!"}));
}

TEST_F(PraiseTest, TheWordPopsAboveThePointRisesAndGoesBackToThePoolAfterItsFlight) {
    glm::vec3 world(2, -3, 0);
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    manager->Praise(world, "Yeah!");
    auto active = manager->textSpawner->GetCurrentActiveObjList();
    ASSERT_EQ(active.size(), 1u);
    auto* text = active[0]->GetComponent<Vornik::TextParts>();
    EXPECT_EQ(text->CurrentText(), "Yeah!");
    glm::vec3 start = text->MyWorldPos();
    glm::vec2 offset = glm::vec2(start) - glm::vec2(screen);
    // 200 screen units from the point, at most 20 degrees off the vertical.
    EXPECT_NEAR(glm::length(offset), 200.0f, 8.0f);
    EXPECT_GE(offset.y, 200.0f * std::cos(glm::radians(20.0f)) - 1.0f);
    Frames(30);  // the rise is over
    glm::vec3 risen = text->MyWorldPos();
    EXPECT_GT(risen.y, start.y + 50.0f);
    EXPECT_EQ(text->CurrentColor(), glm::vec4(1.0f));
    EXPECT_TRUE(active[0]->activeSelf());
    Frames(60);  // 1.5 s in all
    EXPECT_FALSE(active[0]->activeSelf());
    EXPECT_LT(text->CurrentColor().a, 0.05f);
    // The next word reuses the pooled text.
    manager->Praise(world, "Cool!");
    EXPECT_EQ(manager->textSpawner->PoolSize(), 1);
    EXPECT_EQ(text->CurrentText(), "Cool!");
    EXPECT_EQ(words, (std::vector<std::string>{"Yeah!", "Cool!"}));
}

TEST_F(PraiseTest, EachWordChimesAndWordsInARowClimbTheScale) {
    auto* sound = CreateObject("SoundManager")->AddComponent<ThisSoundManager>();
    sound->soundTable = Resources::Load<SoundTable>("sounds/SoundTable.json");
    Vornik::Config::Instance()->SetCanPlaySound(true);
    Frames(1);
    auto pitches = [&] {
        std::vector<float> out;
        for (auto& audio : sound->soundList)
            if (audio.MyAudio->isPlaying()) out.push_back(std::round(audio.MyAudio->pitch() * 1000.0f) / 1000.0f);
        return out;
    };
    manager->Praise({0, 0, 0}, "Yeah!");
    Frames(20);  // the first word still floats
    manager->Praise({0, 0, 0}, "Cool!");
    EXPECT_EQ(pitches(), (std::vector<float>{1.0f, 1.122f}));
    Frames(150);  // both words and chimes are over: the next word starts the scale again
    EXPECT_EQ(pitches(), std::vector<float>{});
    manager->Praise({0, 0, 0}, "Yeah!");
    EXPECT_EQ(pitches(), std::vector<float>{1.0f});
}
