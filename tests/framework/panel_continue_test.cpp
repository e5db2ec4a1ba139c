// The continue panel: its two choices relayed by the continue system, the cancel's interstitial
// key and the retry after it, and a failed continue video revealing the way to the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/lifecycle/GameManager.h"
#include "framework/lifecycle/ContinuePanel.h"
#include "platform/core/Trace.h"
#include "sdk/ads/AdManager.h"
#include "ui/OverlayFixture.h"

using namespace Vornik;

namespace {

// Retry and Continue only write down their names here, so a test can tell which way a choice led
// without a level being restarted. The fixture puts this game in the scene before the panel; a
// test then calls DoCancel or DoContinue on the panel's continue system and compares the recorded
// calls with the ad requests. Those requests are read from the trace, so the listener has to be
// set before a choice is made.
class RecordingGame : public GameManager {
  public:
    const char* TypeName() const override { return "RecordingGame"; }
    void Retry() override { calls.push_back("retry"); }
    void Continue() override { calls.push_back("continue"); }
    std::vector<std::string> calls;
};

class ContinuePanelTest : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        Mabble::AdManager::Instance().Reset();
        platform::Trace::SetListener([this](const nlohmann::json& l) { trace.push_back(l); });
        game = platform::CreateObject("Game")->AddComponent<RecordingGame>();
        auto* obj = Element("Continue");
        // The system goes on the object before the panel does. The tests reach it through
        // panel->continueSystem, which the fixture does not set itself.
        obj->AddComponent<ContinueSystem>();
        title = ImageElement<ImageParts>("TitleTransfer", obj);
        title->gameObject()->SetActive(false);
        panel = obj->AddComponent<ContinuePanel>();
        panel->titleTransfer = title;
        Frames(1);
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        platform::Trace::SetListener(nullptr);
        Mabble::AdManager::Instance().Reset();
        OverlayTest::TearDown();
    }
    // Gives the keys of one kind of ad in the order they were requested and skips other trace
    // events.
    std::vector<std::string> Requests(const char* kind) {
        std::vector<std::string> keys;
        for (auto& l : trace)
            if (l["event"] == "ad_request" && l["kind"] == kind) keys.push_back(l["key"]);
        return keys;
    }
    RecordingGame* game = nullptr;
    ImageParts* title = nullptr;
    ContinuePanel* panel = nullptr;
    std::vector<nlohmann::json> trace;
};

TEST_F(ContinuePanelTest, CancelAsksForTheFailuresInterstitialAndRetriesWhateverItsOutcome) {
    EXPECT_TRUE(panel->FailureType.empty());
    EXPECT_FALSE(panel->CanRevive);
    panel->continueSystem->DoCancel();
    // With no failure type the key falls back to "OnCancel"; once one is set, as with "FellOff"
    // below, it becomes the key itself.
    EXPECT_EQ(Requests("interstitial"), std::vector<std::string>{"OnCancel"});
    EXPECT_EQ(game->calls, std::vector<std::string>{"retry"});
    panel->FailureType = "FellOff";
    panel->continueSystem->DoCancel();
    EXPECT_EQ(Requests("interstitial").back(), "FellOff");
    EXPECT_EQ(game->calls.size(), 2u);
    // The choice is traced ahead of the ad request it leads to, so it is the first line.
    EXPECT_EQ(trace.front()["event"], "continue");
    EXPECT_EQ(trace.front()["action"], "cancel");
}

TEST_F(ContinuePanelTest, AFailedContinueVideoShowsTheWayToTheTitle) {
    panel->continueSystem->DoContinue();
    EXPECT_EQ(Requests("rewarded"), std::vector<std::string>{"default_reward"});
    // A failed video neither continues nor retries. The player stays on the panel, and the title
    // object, inactive since SetUp, is what opens up.
    EXPECT_TRUE(game->calls.empty());
    EXPECT_TRUE(title->gameObject()->activeSelf());
}

}  // namespace
