// Panels and the panel switcher: filing, show/hide/switch, the error for a missing panel, and the
// game panel's retry and skip buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>

#include "framework/manager/LevelManager.h"
#include "framework/panel/GamePanel.h"
#include "framework/panel/Panel.h"
#include "framework/panel/PanelSwitcher.h"
#include "framework/panel/TitlePanel.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "sdk/device/CrossPromotionAdPlayer.h"
#include "platform/core/Trace.h"
#include "platform/storage/DataFolder.h"
#include "ui/OverlayFixture.h"
#include "ui/parts/ImageParts.h"

using namespace platform;
using namespace Vornik;

namespace {

// A part that counts how often its panel switched it.
class CountingParts : public UiParts {
  public:
    const char* TypeName() const override { return "CountingParts"; }
    void OnActivate() override {
        // The base hook still runs, so the part switches like a normal one and the counter is only
        // added on top.
        UiParts::OnActivate();
        ++activations;
    }
    void OnDeactivate() override {
        UiParts::OnDeactivate();
        ++deactivations;
    }
    int activations = 0, deactivations = 0;
};

// Counts creation and start of a panel, to see the filing activate it once.
class CountingPanel : public Panel {
  public:
    const char* TypeName() const override { return "CountingPanel"; }
    void OnCreate() override {
        Panel::OnCreate();
        ++created;
    }
    void OnStart() override {
        Panel::OnStart();
        ++startedCount;
    }
    int created = 0, startedCount = 0;
};

class PanelTest : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        root = Element("Panels");
        root->SetActive(false);  // everything below is created when the switcher wakes up
    }
    // A test that needs a real panel class names it and gets the pointer in that type. The panel
    // type must be set before Wake, because that is when panels are filed, and an empty name falls
    // back to the name of the type.
    template <class P = CountingPanel>
    P* AddPanel(PanelType type, bool active = true, const std::string& name = "") {
        auto* obj = Element(name.empty() ? PanelTypeName(type) : name, root);
        auto* panel = obj->AddComponent<P>();
        panel->panelType = type;
        obj->SetActive(active);
        return panel;
    }
    // Parts made this way belong under the panel before Wake. One that arrives later goes through
    // the switcher's AddParts.
    CountingParts* AddPart(Panel* panel, const std::string& name = "Part") {
        return Element(name, panel->gameObject())->AddComponent<CountingParts>();
    }
    // Call this after the panels and parts are in place. The switcher is added while the root is
    // still inactive, so it wakes with the whole tree below it.
    PanelSwitcher* Wake() {
        auto* switcher = root->AddComponent<PanelSwitcher>();
        root->SetActive(true);
        Frames(1);  // start hooks: every panel hides itself
        return switcher;
    }
    // The result follows the order of the switcher's panels, not the order in which they were
    // shown.
    std::vector<PanelType> Shown(PanelSwitcher* s) {
        std::vector<PanelType> out;
        for (auto& [type, panel] : s->panels())
            if (panel->IsActive()) out.push_back(type);
        return out;
    }

    SceneObject* root = nullptr;
};

TEST_F(PanelTest, PanelsAreFiledByTypeAndAllStartHidden) {
    auto* game = AddPanel(PanelType::Game);
    auto* title = AddPanel(PanelType::Title);
    auto* part = AddPart(title);
    auto* switcher = Wake();
    EXPECT_EQ(switcher->panels().size(), 2u);
    EXPECT_EQ(switcher->GetPanel(PanelType::Title), title);
    EXPECT_EQ(switcher->GetPanel(PanelType::Game), game);
    EXPECT_TRUE(Shown(switcher).empty());
    EXPECT_FALSE(part->IsActive());
    EXPECT_FALSE(part->gameObject()->activeSelf());
    EXPECT_EQ(PanelSwitcher::Instance(), switcher);
}

TEST_F(PanelTest, AnInactivePanelObjectIsActivatedOnceAtFilingAndThenHides) {
    auto* shop = AddPanel(PanelType::Shop, false);
    auto* part = AddPart(shop);
    Wake();
    // A hidden panel keeps its object active. Being shown is a state of its own, carried out on
    // the parts, so activeSelf and IsActive differ here.
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_EQ(shop->created, 1);
    EXPECT_EQ(shop->startedCount, 1);
    EXPECT_FALSE(shop->IsActive());
    // The one deactivation is the panel hiding itself at its start.
    EXPECT_EQ(part->deactivations, 1);
    EXPECT_FALSE(part->gameObject()->activeSelf());
    // Further frames would bring out a second creation, if filing had left one pending.
    Frames(3);
    EXPECT_EQ(shop->created, 1);
}

TEST_F(PanelTest, ALaterPanelOfTheSameTypeReplacesTheEarlierOne) {
    AddPanel(PanelType::Game, true, "First");
    auto* second = AddPanel(PanelType::Game, true, "Second");
    auto* switcher = Wake();
    EXPECT_EQ(switcher->GetPanel(PanelType::Game), second);
}

TEST_F(PanelTest, SwitchingToTheOnlyShownPanelHidesAndShowsItsPartsAgain) {
    auto* title = AddPanel(PanelType::Title);
    auto* part = AddPart(title);
    auto* switcher = Wake();
    switcher->SwitchEvent(PanelType::Title);
    ASSERT_EQ(part->activations, 1);
    // Hiding at the start has already been counted, so the test compares with the count from just
    // before the second switch.
    int deactivationsBefore = part->deactivations;
    switcher->SwitchEvent(PanelType::Title);
    // The switch does not skip a panel that is already shown: its part goes off once and on once
    // more, which makes two activations in all.
    EXPECT_EQ(part->deactivations, deactivationsBefore + 1);
    EXPECT_EQ(part->activations, 2);
    EXPECT_TRUE(title->IsActive());
    EXPECT_TRUE(part->IsActive());
}

TEST_F(PanelTest, ShowAddsAPanelAndSwitchLeavesExactlyOne) {
    AddPanel(PanelType::Title);
    AddPanel(PanelType::Game);
    AddPanel(PanelType::LevelClear);
    auto* switcher = Wake();
    switcher->SwitchEvent(PanelType::Title);
    switcher->ShowEvent(PanelType::Game);
    // Showing leaves the other panels alone, so two are up at once. Only the switch at the end
    // closes the rest.
    EXPECT_EQ(Shown(switcher), (std::vector<PanelType>{PanelType::Title, PanelType::Game}));
    switcher->HideEvent(PanelType::Title);
    switcher->ShowEvent(PanelType::LevelClear);
    EXPECT_EQ(Shown(switcher), (std::vector<PanelType>{PanelType::Game, PanelType::LevelClear}));
    switcher->SwitchEvent(PanelType::Title);
    EXPECT_EQ(Shown(switcher), (std::vector<PanelType>{PanelType::Title}));
}

TEST_F(PanelTest, AMissingPanelLogsTheErrorAndChangesNothing) {
    AddPanel(PanelType::Title);
    AddPanel(PanelType::Game);
    auto* switcher = Wake();
    switcher->SwitchEvent(PanelType::Title);
    switcher->ShowEvent(PanelType::Game);
    // Clearing here limits the error count at the end to the calls below.
    log_->Clear();
    switcher->SwitchEvent(PanelType::Continue);
    EXPECT_TRUE(log_->Contains("error. panel switcher hasn't Continue panel.", Log::Level::Error));
    // The missing panel has to be noticed before anything is hidden; otherwise the failed switch
    // would leave an empty screen.
    EXPECT_EQ(Shown(switcher), (std::vector<PanelType>{PanelType::Title, PanelType::Game}));
    EXPECT_EQ(switcher->GetPanel(PanelType::BoxRoom), nullptr);
    EXPECT_TRUE(log_->Contains("error. panel switcher hasn't BoxRoom panel.", Log::Level::Error));
    EXPECT_FALSE(switcher->HasPanel(PanelType::Shop));
    // The count covers the failed switch, the GetPanel and the HasPanel call together, so a change
    // in how often one of them logs will break it.
    EXPECT_EQ(log_->Count(Log::Level::Error), 3u);
}

TEST_F(PanelTest, APanelShowsHidesAndSwitchesItselfThroughTheSwitcher) {
    auto* title = AddPanel(PanelType::Title);
    auto* game = AddPanel(PanelType::Game);
    auto* switcher = Wake();
    title->Show();
    game->Show();
    title->Hide();
    EXPECT_EQ(Shown(switcher), (std::vector<PanelType>{PanelType::Game}));
    // The title closes the game panel as well, although the test never gave it a pointer to that
    // panel or to the switcher.
    title->Switch();
    EXPECT_EQ(Shown(switcher), (std::vector<PanelType>{PanelType::Title}));
}

TEST_F(PanelTest, AddedPartsMoveUnderThePanelAndFollowIt) {
    auto* game = AddPanel(PanelType::Game);
    auto* switcher = Wake();
    // Made outside the panels and after Wake, so it was not there when the panels were filed.
    auto* extra = Element("Score")->AddComponent<CountingParts>();
    switcher->AddParts(PanelType::Game, extra);
    EXPECT_EQ(extra->transform().parent(), &game->transform());
    switcher->ShowEvent(PanelType::Game);
    // Exactly one activation: joining a hidden panel did not switch the part on, showing the panel
    // did.
    EXPECT_EQ(extra->activations, 1);
    switcher->HideEvent(PanelType::Game);
    EXPECT_FALSE(extra->IsActive());
}

TEST_F(PanelTest, TheBackgroundImageFollowsThePanel) {
    auto* obj = Element("Clear", root);
    // The image sits on the panel's own object, not on a part below it. That object stays active,
    // so the image is switched through its enabled flag.
    auto* image = obj->AddComponent<ui::Image>();
    obj->AddComponent<CountingPanel>()->panelType = PanelType::LevelClear;
    auto* switcher = Wake();
    EXPECT_FALSE(image->enabled());
    switcher->ShowEvent(PanelType::LevelClear);
    EXPECT_TRUE(image->enabled());
}

TEST_F(PanelTest, EveryChangeOfAPanelIsTraced) {
    std::vector<nlohmann::json> lines;
    Trace::SetListener([&](const nlohmann::json& line) {
        if (line["event"] == "panel") lines.push_back(line);
    });
    AddPanel(PanelType::Title);
    AddPanel(PanelType::Game);
    auto* switcher = Wake();
    switcher->SwitchEvent(PanelType::Title);
    switcher->ShowEvent(PanelType::Game);
    switcher->HideEvent(PanelType::Title);
    // The listener writes into a local vector and must be removed before the test returns. The
    // ASSERT below can return early, so this comes first.
    Trace::SetListener(nullptr);
    // The listener was set before Wake and there are still only three lines, so the hiding at the
    // start is not traced.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["panel"], "Title");
    EXPECT_EQ(lines[0]["shown"], true);
    EXPECT_EQ(lines[1]["panel"], "Game");
    EXPECT_EQ(lines[2]["panel"], "Title");
    EXPECT_EQ(lines[2]["shown"], false);
}

// The game panel, with retry and skip buttons as its parts.
class GamePanelTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        game = AddPanel<GamePanel>(PanelType::Game);
        retry = ImageElement<ButtonParts>("Retry", game->gameObject());
        skip = ImageElement<ButtonParts>("Skip", game->gameObject());
        // The buttons are handed over before Wake, so the panel already knows them when it starts
        // and when it is first shown.
        game->retryButton = retry;
        game->skipButton = skip;
        switcher = Wake();
        switcher->ShowEvent(PanelType::Game);
    }
    GamePanel* game = nullptr;
    ButtonParts *retry = nullptr, *skip = nullptr;
    PanelSwitcher* switcher = nullptr;
};

TEST_F(GamePanelTest, ANewGamePanelOffersNeitherRetryNorSkip) {
    EXPECT_TRUE(game->IsActive());
    // Showing a panel normally switches on the parts below it. These two buttons are the exception
    // and stay away until they are asked for.
    EXPECT_FALSE(retry->IsActive());
    EXPECT_FALSE(skip->IsActive());
    game->UpdateRetryButtonState(true);
    EXPECT_TRUE(retry->IsActive());
    EXPECT_TRUE(retry->gameObject()->activeSelf());
    game->UpdateRetryButtonState(false);
    EXPECT_FALSE(retry->IsActive());
    game->UpdateRetryButtonState(false);  // already away: stays away
    EXPECT_FALSE(retry->gameObject()->activeSelf());
}

TEST_F(GamePanelTest, TheSecondRetryOffersTheSkipAndTheFirstOnlyHidesTheRetry) {
    struct Case {
        int retryCount;
        bool skipShown;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
        // Showing the panel afresh puts both buttons away again, so the case with 3 has to bring
        // up the skip by itself and not inherit it from the case with 2.
        switcher->SwitchEvent(PanelType::Game);
        game->UpdateRetryButtonState(true);
        // A count of 1 takes the retry away and offers nothing in its place; 2 and 3 take it away
        // and offer the skip.
        game->OnRetryed(c.retryCount);
        EXPECT_FALSE(retry->IsActive()) << c.retryCount;
        EXPECT_EQ(skip->IsActive(), c.skipShown) << c.retryCount;
    }
}

TEST_F(GamePanelTest, GetPanelGivesTheGamePanelAsItsClass) {
    EXPECT_EQ(switcher->GetPanel<GamePanel>(PanelType::Game), game);
}

// The title offers the cross-promotion video from level number 11 on.
TEST_F(PanelTest, TheTitleShowsTheCrossPromotionFromLevelNumberElevenOn) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "pincut-title-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the string must be writable, and from
    // here on it holds the path of the new folder.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Set before a level is stored, so the test's data goes into the temporary folder.
    DataFolder::SetPath(pattern);
    struct Case {
        int level;
        bool offered;
    };
    for (const Case& c : {Case{10, false}, Case{11, true}}) {
        // The level is stored first because the manager made next is expected to start with it.
        LevelManager::StoreLevel(c.level);
        auto* levels = CreateObject("LevelManager")->AddComponent<LevelManager>();
        ASSERT_EQ(levels->CurrentLevel(), c.level);
        // Each round wakes a switcher on a root of its own. The root from SetUp stays inactive.
        root = Element("Panels");
        root->SetActive(false);
        auto* title = AddPanel<TitlePanel>(PanelType::Title);
        // The shipped slot, on the shipped list of promoted games.
        auto* slot = Instantiate(Resources::Load<Template>("templates/ui/crosspromotion_slot.json"), &root->transform());
        auto* video = slot->GetComponent<Mabble::CrossPromotionAdPlayer>();
        ASSERT_NE(video, nullptr);
        title->crossPromotion = video;
        // Offered means both visible and open to touches. The lambda keeps a plain pointer to the
        // video, so it must not be called after the root is destroyed.
        auto offered = [video] { return video->Group()->alpha == 1.0f && video->Group()->blocksRaycasts; };
        auto* window = ImageElement<ImageParts>("Window", title->gameObject());
        title->window = window;
        auto* switcher = Wake();
        EXPECT_EQ(title->currentLevel, c.level);
        EXPECT_EQ(offered(), c.offered) << c.level;  // hidden, or playing from the start
        EXPECT_EQ(video->Current().has_value(), c.offered) << c.level;
        switcher->SwitchEvent(PanelType::Title);
        EXPECT_EQ(offered(), c.offered) << c.level;
        EXPECT_FALSE(window->IsActive());  // the window is closed and lets touches through
        EXPECT_FALSE(window->image()->raycastTarget);
        switcher->HideEvent(PanelType::Title);
        // Hiding the title takes the video away at level 11 too, so a game in play is not covered
        // by it.
        EXPECT_FALSE(offered()) << c.level;
        // The old panels and level manager are removed, and a frame is run, before the next round
        // makes its own. Otherwise the two rounds could meet in one scene.
        Destroy(root);
        Destroy(levels->gameObject());
        Frames(1);
    }
    DataFolder::SetPath({});
    // With an error code remove_all reports a failure instead of throwing, so a folder that cannot
    // be deleted does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}

}  // namespace
