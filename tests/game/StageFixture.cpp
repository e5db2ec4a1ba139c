/*
 * Runs the game's stage flow without a window: it sets up an engine over a throwaway data folder,
 * writes stage and level files, builds the managers around them and records the trace. A test
 * first writes its tables, then calls BuildScene or BuildDefaultScene, and runs frames before it
 * asks for the current stage. The accessors dereference what the scene provides, so they need it
 * built. Waiting and checking go through the recorded lines, which SetUp clears and TearDown stops
 * collecting.
 */
#include "StageFixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "framework/panel/GamePanel.h"
#include "framework/panel/PanelSwitcher.h"
#include "game/stage/GameServices.h"
#include "game/stage/Stage.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Trace.h"
#include "platform/device/DeviceRegion.h"
#include "platform/render/Renderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "sdk/ads/AdManager.h"
#include "sdk/ads/DummyAdMediation.h"
#include "sdk/analytics/StageScoreManager.h"
#include "sdk/consent/ConsentManager.h"
#include "ui/parts/ButtonParts.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Test processes run side by side: each writes its own copies of the temporary assets.
std::string Unique(const std::string& name) {
    return name + "_" + std::to_string(::getpid()) + ".json";
}
}  // namespace

void StageTest::SetUp() {
    std::string pattern = (fs::path(::testing::TempDir()) / "pincut-stage-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so afterwards the pattern holds the
    // real folder name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
    // The folder has to be set before the store and the engine start, or they would open the
    // preferences somewhere else.
    platform::DataFolder::SetPath(dataDir_);
    platform::PreferenceStore::Current();
    EngineTest::SetUp();
    // Visibility to the camera is part of play (a pin that leaves the view is out).
    engine().GetOrAddModule<platform::Renderer>();
    // These managers are shared by the whole process, so what an earlier test left in them has to
    // be cleared.
    Mabble::AdManager::Instance().Reset();
    Mabble::StageScoreManager::Default().Reset();
    Mabble::StageScoreManager::BonusStage().Reset();
    trace_.clear();
    // Attached last, so lines from the start-up are not recorded. The listener holds a pointer to
    // this fixture and must be detached before the fixture goes.
    platform::Trace::SetListener([this](const json& line) { trace_.push_back(line); });
}

void StageTest::StartAdverts() {
    // The old manager is dropped first and the region set next, so that the last call creates a
    // manager that sees the override.
    Mabble::ConsentManager::ReleaseInstance();
    platform::SetDeviceRegionOverride("US");
    Mabble::ConsentManager::Instance();
}

void StageTest::StartVideos() {
    StartAdverts();
    AwaitVideo();
}

void StageTest::AwaitVideo() {
    // Checks before each frame, so a video that is already loaded costs none. After 30 frames it
    // returns without failing, and the caller finds out when it uses the video.
    for (int i = 0; i < 30 && !Mabble::AdManager::Instance().IsRewardBasedVideoLoaded(); ++i) Frames(1);
}

Mabble::DummyAdMediation* StageTest::Video() {
    // Null when another mediation, or none, is in use; FinishVideo checks for that.
    return dynamic_cast<Mabble::DummyAdMediation*>(Mabble::AdManager::Instance().Mediation());
}

void StageTest::FinishVideo(bool watched) {
    auto* dummy = Video();
    ASSERT_NE(dummy, nullptr);
    ASSERT_TRUE(dummy->overlay()->IsShown());
    // Two frames are added so that rounding cannot stop just short of the reward: 5 seconds would
    // run 302 frames.
    if (watched)
        Frames(static_cast<int>(dummy->overlay()->rewardedSeconds * 60) + 2);
    else
        dummy->overlay()->OnClickCloseButton();
    // Gives the closing one frame to take effect.
    Frames(1);
}

void StageTest::TearDown() {
    Mabble::ConsentManager::ReleaseInstance();
    platform::ClearDeviceRegionOverride();
    // Detached before the engine stops, so shutdown lines do not reach the list.
    platform::Trace::SetListener(nullptr);
    EngineTest::TearDown();
    // Flushed while the path still points at the test's folder; only then is the path cleared and
    // the folder deleted.
    platform::PreferenceStore::Current().Flush();
    platform::DataFolder::SetPath({});
    std::error_code ec;
    // The error code form does not throw, so a folder that cannot be removed does not fail the
    // test.
    fs::remove_all(dataDir_, ec);
}

std::string StageTest::WriteStageTemplate(const std::string& name, const std::vector<std::string>& pins) {
    json targets = json::array();
    // Pins stand 1.5 apart from x = -2, so three are at -2, -0.5 and 1. The index in the name
    // keeps pins of the same kind distinct.
    for (size_t i = 0; i < pins.size(); ++i)
        targets.push_back({{"template", "stages/parts/" + pins[i] + ".json"},
                           {"name", pins[i] + std::to_string(i)},
                           {"position", {-2.0 + 1.5 * static_cast<double>(i), -5.5, 0}}});
    // The JSON library reads a brace list of pairs that start with a string as an object and other
    // lists as arrays; the extra braces around a single component or child make it an array of
    // one.
    json stage = {
        {"name", "Stage"},
        {"components",
         {{{"type", "Stage"},
           {"fields", {{"ropeParent", {{"ref", "/Ropes"}}}, {"targetParent", {{"ref", "/Targets"}}}}}}}},
        {"children",
         {{{"template", "templates/stage/block.json"},
           {"name", "Block"},
           {"position", {0, -6, 0}},
           {"scale", {10, 1, 2}}},
          {{"name", "Targets"}, {"components", {{{"type", "TargetParent"}}}}, {"children", targets}},
          {{"name", "Ropes"}}}}};
    return WriteTempAsset(Unique(name), stage.dump(2));
}

std::string StageTest::WriteLevelTable(const std::string& name, const std::string& type, int levels,
                                       int stagesPerLevel, const std::string& stage) {
    json list = json::array();
    for (int i = 0; i < levels; ++i) {
        json stages = json::array();
        // Each entry is the same path, so a level's stages differ in position but not in content.
        for (int k = 0; k < stagesPerLevel; ++k) stages.push_back(stage);
        list.push_back({{"id", i}, {"distance", 20}, {"stageList", stages}});
    }
    return WriteTempAsset(Unique(name), json{{"levelType", type}, {"levelInfoList", list}}.dump(2));
}

void StageTest::BuildScene(const std::string& normalTable, const std::string& bonusTable) {
    json tree = {
        {"name", "GameStructure"},
        {"components", {{{"type", "GameStructure"}}}},
        {"children",
         {{{"name", "GameManager"}, {"components", {{{"type", "ThisGameManager"}}}}},
          {{"name", "StageManager"},
           {"components",
            {{{"type", "ThisStageManager"},
              {"fields",
               {{"normalLevelTable", normalTable},
                {"bonusLevelTable", bonusTable},
                {"stageSlider", {{"ref", "/StageSlider"}}}}}}}}},
          {{"name", "StageSlider"},
           {"components", {{{"type", "StageSlider"}}}},
           {"children",
            {{{"name", "Main Camera"},
              {"tag", "MainCamera"},
              {"position", {0, 2, -28}},
              // As the game scene's camera: pins out of its view are out of play.
              {"components",
               {{{"type", "Camera"},
                 {"fields", {{"fieldOfView", 60}, {"nearClipPlane", 0.3}, {"farClipPlane", 100}}}},
                {{"type", "CameraProvider"}}}}}}}}}}};
    // The game's canvas with its panels and HUD comes first, as in the game scene.
    platform::SceneObject* canvas =
        platform::Instantiate(platform::Resources::Load<platform::Template>("templates/ui/canvas.json"));
    ASSERT_NE(canvas, nullptr);
    platform::SceneObject* root = platform::InstantiateNode(tree, "test scene", nullptr);
    ASSERT_NE(root, nullptr);
    // The tree is built unstarted, and its creation hooks run here, once the managers, slider and
    // camera all exist and can find each other.
    scene().Activate(root);
}

void StageTest::BuildDefaultScene(int stagesPerLevel) {
    // The normal stages hold two pins each and are written here, while the two bonus levels have
    // one ready-made stage each.
    std::string stage = WriteStageTemplate("flow_stage", {"pin", "pin"});
    BuildScene(WriteLevelTable("flow_normal", "Normal", 4, stagesPerLevel, stage),
               WriteLevelTable("flow_bonus", "Bonus", 2, 1, "stages/test/bonus0.json"));
}

Vornik::GamePanel& StageTest::gamePanel() {
    return *Vornik::PanelSwitcher::Instance()->GetPanel<Vornik::GamePanel>(Vornik::PanelType::Game);
}

bool StageTest::RetryOffered() {
    // A button that is not assigned counts as not offered.
    return gamePanel().retryButton && gamePanel().retryButton->IsActive();
}
bool StageTest::SkipOffered() {
    return gamePanel().skipButton && gamePanel().skipButton->IsActive();
}

ThisStageManager& StageTest::manager() {
    return *ThisStageManager::Get();
}
Stage& StageTest::current() {
    // The first stage appears with the first frame, so a test has to run one before calling this.
    return *manager().CurrentStage();
}

void StageTest::ClearCurrentStage() {
    // Passes the number of pins still standing, so it also finishes a stage that is partly
    // cleared.
    current().OnKnock(current().RemainTargetCount());
}

void StageTest::RunUntilLive(int limit) {
    // Stages that went live earlier are counted first, so the loop waits for a new one. Reaching
    // the limit is not reported.
    size_t before = Events("stage_live").size();
    for (int i = 0; i < limit && Events("stage_live").size() == before; ++i) Frames(1);
}

void StageTest::NoInterstitialsDue() {
    // The conditions are replaced by key, so an interstitial under another key keeps its own.
    for (const char* key : {"StageClear", "StageClearWithRetry", "Retry"})
        Mabble::AdManager::Instance().SetConditionToShow(key, [] { return false; });
}

std::vector<json> StageTest::Events(const std::string& event) const {
    std::vector<json> out;
    for (auto& line : trace_)
        if (line.value("event", "") == event) out.push_back(line);
    return out;
}

long StageTest::FrameOf(const std::string& event, int nth) const {
    auto lines = Events(event);
    // Counts from zero; -1 stands for too few such lines or for a line without a frame number.
    return nth < static_cast<int>(lines.size()) ? lines[nth].value("frame", -1L) : -1L;
}
