#pragma once
// A headless engine with a fresh preference store, a scene holding the game's managers and level
// tables written for the test, and the trace lines the run writes.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

class Stage;
class ThisStageManager;
namespace Vornik {
class GamePanel;
}
namespace Mabble {
class DummyAdMediation;
}

class StageTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A stage template with `pins` pins standing on a block (kinds: "pin", "gold_pin", "crown_pin").
    static std::string WriteStageTemplate(const std::string& name, const std::vector<std::string>& pins);
    // A level table of `levels` entries of `stagesPerLevel` copies of a stage template.
    static std::string WriteLevelTable(const std::string& name, const std::string& type, int levels,
                                       int stagesPerLevel, const std::string& stage);
    // Builds the game's managers around the two tables; the first stage is built on the first frame.
    void BuildScene(const std::string& normalTable, const std::string& bonusTable);
    // The standard scene: levels of four stages of two pins each, and a bonus table.
    void BuildDefaultScene(int stagesPerLevel = 4);
    // The adverts as a player outside the regions that ask for consent gets them: the consent
    // flow starts the placeholder mediation at once and its ad units when it reports back.
    void StartAdverts();
    // Rewarded videos play as the placeholder adverts: started, and the first video loaded. The next
    // video loads a moment after the last one closed (AwaitVideo).
    void StartVideos();
    void AwaitVideo();
    Mabble::DummyAdMediation* Video();
    // The open video played to its end (`watched`) or closed at once.
    void FinishVideo(bool watched);

    ThisStageManager& manager();
    Vornik::GamePanel& gamePanel();
    bool RetryOffered();
    bool SkipOffered();
    Stage& current();
    // Knocks every pin of the current stage at once (as the debug clear does).
    void ClearCurrentStage();
    // Runs frames until the next stage is live (at most `limit`).
    void RunUntilLive(int limit = 400);
    // Interstitials are never due (the stage after a clear is built at once).
    void NoInterstitialsDue();

    std::vector<nlohmann::json> Events(const std::string& event) const;
    long FrameOf(const std::string& event, int nth = 0) const;

    std::vector<nlohmann::json> trace_;
    std::string dataDir_;
};
