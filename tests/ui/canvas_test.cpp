// The game's canvas template: every panel filed, the game panel wired, the start area starting
// play, and the layout on the screen of portrait phones from 9:16 to 9:20.5.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/lifecycle/GameManager.h"
#include "framework/panel/GamePanel.h"
#include "framework/panel/PanelSwitcher.h"
#include "framework/panel/TitlePanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/localisation/LanguageTranslater.h"

using namespace platform;
using namespace Vornik;

namespace {

constexpr const char* kCanvas = "templates/ui/canvas.json";

// Counts the game starts the start area asks for.
class CountingGameManager : public GameManager {
  public:
    const char* TypeName() const override { return "CountingGameManager"; }
    // Replaces the real start, so a tap is counted without play beginning.
    void StartGame() override { ++starts; }
    int starts = 0;
};

class CanvasTest : public ::testing::Test {
  protected:
    // May be called several times in one test: the log capture and data folder are kept, while the
    // engine and everything in it is rebuilt. A failed ASSERT here leaves only this function, not
    // the calling test.
    void Start(int width, int height) {
        if (!log_) log_ = std::make_unique<Log::Capture>();
        if (dir_.empty()) {
            // The language choice lives in the preference store: a fresh one per test.
            std::string pattern =
                (std::filesystem::path(::testing::TempDir()) / "pincut-canvas-XXXXXX").string();
            ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
            dir_ = pattern;
            DataFolder::SetPath(dir_);
        }
        // The old engine is destroyed before the next is created, so two never exist together.
        // Pointers such as canvas and switcher from an earlier Start are invalid from here until
        // they are set again below.
        engine_.reset();
        EngineConfig config;
        config.screenWidth = width;
        config.screenHeight = height;
        engine_ = std::make_unique<Engine>(config);
        input = engine_->AddModule<Input>();
        engine_->AddModule<ui::EventSystem>();
        engine_->AddModule<ui::UiSystem>();
        // The translater's state outlives the engine. Resetting it before the canvas is created
        // lets the texts take the device language set at this moment.
        LanguageTranslater::Reset();
        canvas = Instantiate(Resources::Load<Template>(kCanvas));
        ASSERT_NE(canvas, nullptr);
        game = CreateObject("GameManager")->AddComponent<CountingGameManager>();
        Frames(2);
        switcher = PanelSwitcher::Instance();
        // Title and game panel are wanted on the screen together, so the game panel is added with
        // ShowEvent after the switch to the title.
        switcher->SwitchEvent(PanelType::Title);
        switcher->ShowEvent(PanelType::Game);
        Frames(1);
    }
    void TearDown() override {
        // The engine goes first, while the data folder and the log capture it may still use are in
        // place. The folder is deleted last, once the path no longer points at it.
        engine_.reset();
        LanguageTranslater::Reset();
        log_.reset();
        if (!dir_.empty()) {
            DataFolder::SetPath({});
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(1.0 / 60.0);
    }
    // Press and release are fed in separate frames, so each is handled by a frame of its own.
    void Tap(glm::vec2 p) {
        input->Feed(TouchPhase::Began, p);
        Frames(1);
        input->Feed(TouchPhase::Ended, p);
        Frames(1);
    }
    // The path is relative to the canvas root, and a path that matches nothing gives null.
    SceneObject* Find(const std::string& path) {
        Transform* t = canvas->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
    glm::vec2 CentreOf(const std::string& path) {
        glm::vec2 c[4];
        // Corners 0 and 2 are the lower left and upper right, so their mean is the centre: (100,
        // 200) and (300, 400) give (200, 300). The path must exist. The result goes to Tap
        // unchanged, as world units on this canvas are screen pixels.
        Find(path)->GetComponent<ui::RectTransform>()->GetWorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }

    std::filesystem::path dir_;
    std::unique_ptr<Log::Capture> log_;
    std::unique_ptr<Engine> engine_;
    Input* input = nullptr;
    CountingGameManager* game = nullptr;
    SceneObject* canvas = nullptr;
    PanelSwitcher* switcher = nullptr;
};

TEST_F(CanvasTest, EveryPanelIsFiledAndTheGamePanelIsWired) {
    Start(1080, 1920);
    EXPECT_EQ(switcher->panels().size(), 8u);
    // Walks the enum's own name table, so a panel type added later fails here until the template
    // has a panel for it.
    for (auto& [type, name] : EnumNames<PanelType>::names) EXPECT_TRUE(switcher->HasPanel(type)) << name;
    auto* gamePanel = switcher->GetPanel<GamePanel>(PanelType::Game);
    ASSERT_NE(gamePanel, nullptr);
    EXPECT_TRUE(gamePanel->retryButton && gamePanel->skipButton && gamePanel->levelText &&
                gamePanel->retryIcon && gamePanel->skinButton);
    EXPECT_NE(switcher->GetPanel<TitlePanel>(PanelType::Title), nullptr);
    EXPECT_TRUE(gamePanel->IsActive());
    // Both buttons start hidden, and have to be switched on through the panel's update calls, as
    // the layout test below does.
    EXPECT_FALSE(gamePanel->retryButton->IsActive());
    EXPECT_FALSE(gamePanel->skipButton->IsActive());
    EXPECT_EQ(gamePanel->levelText->CurrentText(), "LEVEL 1");
    // No garage yet: its button is not laid out rather than shown and dead.
    EXPECT_FALSE(gamePanel->skinButton->gameObject()->activeInHierarchy());
    EXPECT_TRUE(gamePanel->retryIcon->gameObject()->activeInHierarchy());
    EXPECT_EQ(log_->Count(Log::Level::Error), 0u);
}

TEST_F(CanvasTest, ATouchOnTheStartAreaStartsPlayButButtonsKeepTheirTouches) {
    Start(1080, 1920);
    // The icon is tapped first, while the count is still 0: it must keep the touch instead of
    // passing it to the start area.
    Tap(CentreOf("Panels/Game/RetryIcon"));
    EXPECT_EQ(game->starts, 0);
    // The horizontal middle of the 1080 wide screen and a little above its vertical middle of 960,
    // where the start area receives the touch.
    Tap({540, 1100});
    EXPECT_EQ(game->starts, 1);
}

TEST_F(CanvasTest, TheTitleAndTheRetryButtonSpeakThePlayersLanguage) {
    struct Case {
        SystemLanguage device;
        const char *prompt, *retry;
    };
    for (const Case& c : {Case{SystemLanguage::English, "Tap to start", "↻  RETRY"},
                          Case{SystemLanguage::Japanese, "タップでスタート", "↻  リトライ"},
                          Case{SystemLanguage::ChineseSimplified, "点击开始", "↻  重试"}}) {
        // Has to come before Start, which creates the canvas and its texts; the three cases share
        // one data folder.
        SetDeviceSystemLanguageOverride(c.device);
        Start(1080, 1920);
        EXPECT_EQ(Find("Panels/Title/TapToStart")->GetComponent<ui::Text>()->text, c.prompt);
        EXPECT_EQ(Find("Panels/Game/RetryButton/Face/Label")->GetComponent<ui::Text>()->text, c.retry);
    }
    // The override is global, so it is cleared for the tests that follow in this process.
    ClearDeviceSystemLanguageOverride();
}

TEST_F(CanvasTest, EverythingShownFitsPortraitScreensFrom9By16To9By20AndAHalf) {
    struct Screen {
        int width, height;
    };
    // 2460 / 1080 and 3280 / 1440 are both 20.5 / 9, so the tallest shape is checked at two
    // resolutions, as is 9:16 with 1920 / 1080 and 1280 / 720.
    for (Screen s : {Screen{1080, 1920}, Screen{1080, 2340}, Screen{1080, 2460}, Screen{720, 1280},
                     Screen{1440, 3280}}) {
        Start(s.width, s.height);
        switcher->ShowEvent(PanelType::Game);
        auto* gamePanel = switcher->GetPanel<GamePanel>(PanelType::Game);
        // Retry and skip are hidden by default; shown here, their labels are measured too. The
        // frame after it lets the layout take in the change.
        gamePanel->UpdateRetryButtonState(true);
        gamePanel->UpdateSkipButton(true);
        Frames(1);
        // A margin of 4% of the height at the top and 3% at the bottom keeps clear of notches and
        // the home bar.
        float top = s.height * 0.96f, bottom = s.height * 0.03f;
        // On a 1920 high screen, texts must lie between 57.6 and 1843.2 pixels from the bottom.
        // Sideways the full width may be used.
        for (auto* text : canvas->GetComponentsInChildren<ui::Text>()) {
            if (!text->enabled()) continue;
            glm::vec2 c[4];
            text->rectTransform()->GetWorldCorners(c);
            std::string name = text->gameObject()->transform().parent()->gameObject()->name();
            EXPECT_GE(c[0].x, 0.0f) << name << " " << s.width << "x" << s.height;
            EXPECT_LE(c[2].x, s.width) << name;
            EXPECT_GE(c[0].y, bottom) << name << " " << s.width << "x" << s.height;
            EXPECT_LE(c[2].y, top) << name << " " << s.width << "x" << s.height;
        }
    }
}

TEST_F(CanvasTest, TheRewardRoomsShowWholeOnTallAndWideScreens) {
    struct Screen {
        int width, height;
    };
    for (Screen s : {Screen{1080, 1920}, Screen{1920, 1080}}) {
        Start(s.width, s.height);
        for (const char* path : {"Panels/BoxRoom/Room/Frame", "Panels/ChestRoom/Room/Frame"}) {
            SceneObject* frame = Find(path);
            ASSERT_NE(frame, nullptr) << path;
            // An object shows only if all its ancestors are active, so everything from the frame
            // up to the root is switched on. The loop ends at the root, which has no parent.
            for (Transform* t = &frame->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
            Frames(1);
            // Every part of the room (title, view, buttons, keys...) lies on the screen.
            for (auto* rect : frame->GetComponentsInChildren<ui::RectTransform>(true)) {
                glm::vec2 c[4];
                rect->GetWorldCorners(c);
                std::string name = rect->gameObject()->name();
                // Half a pixel of tolerance absorbs rounding from the canvas scaling: on the wide
                // screen a right edge at 1920.4 passes and one at 1920.6 fails. No notch margins
                // apply here, unlike for the texts above.
                EXPECT_GE(c[0].x, -0.5f) << path << " " << name << " " << s.width << "x" << s.height;
                EXPECT_LE(c[2].x, s.width + 0.5f) << path << " " << name << " " << s.width << "x" << s.height;
                EXPECT_GE(c[0].y, -0.5f) << path << " " << name << " " << s.width << "x" << s.height;
                EXPECT_LE(c[2].y, s.height + 0.5f) << path << " " << name << " " << s.width << "x" << s.height;
            }
        }
    }
}

}  // namespace
