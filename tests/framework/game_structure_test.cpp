// Scene containers, singleton lookup and registration, the game manager's defaults and the fade.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/core/Config.h"
#include "framework/core/FadeManager.h"
#include "framework/core/GameStructure.h"
#include "framework/core/StageManager.h"
#include "framework/lifecycle/GameManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;
using Vornik::GameStructure;

namespace {
// Checks how scene managers find their place and each other. Adding a manager files it under a
// container of the GameStructure root, which is adopted or made when needed; Instance() gives the
// registered component, else one found in the scene, else a new one. The later tests cover the
// base game hooks, a scene reload behind the fade, and the fade itself, timed by counting frames.
// This helper wants a log line equal to the whole text, so a longer line containing it does not
// count.
bool HasLine(const Log::Capture& log, const std::string& text) {
    for (auto& line : log.lines())
        if (line.text == text) return true;
    return false;
}

// Gives an empty string for a top-level object, so a manager that was never filed fails the name
// comparison instead of dereferencing null.
std::string ParentName(Component* c) {
    Transform* p = c->transform().parent();
    return p ? p->gameObject()->name() : "";
}
}  // namespace

using GameStructureTest = EngineTest;

TEST_F(GameStructureTest, SceneWithoutStructureGetsOneOnFirstFiling) {
    auto* obj = CreateObject("Fader");
    auto* fade = obj->AddComponent<Vornik::FadeManager>();
    // No frame has run yet: the filing, and the making of the structure it needs, happen inside
    // AddComponent.
    EXPECT_EQ(ParentName(fade), "Managers");
    auto* structure = scene().FindObjectOfType<GameStructure>();
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(structure->gameObject()->name(), "GameStructure");
    EXPECT_EQ(structure->MyGameStructure(), structure->gameObject());
    for (const char* name : {"Managers", "Observers", "Common"}) {
        SceneObject* container = scene().Find(name);
        // Stops the test here, because the next line dereferences the container.
        ASSERT_NE(container, nullptr) << name;
        EXPECT_EQ(container->transform().parent(), &structure->gameObject()->transform()) << name;
    }
    // LevelDesign only exists once asked for, at the top level.
    EXPECT_EQ(scene().Find("LevelDesign"), nullptr);
    // Asking for the transform is what creates the object, so this call has to come after the
    // check that it is absent.
    Transform* levelDesign = structure->GetTrans(GameStructure::Type::LevelDesign);
    ASSERT_NE(levelDesign, nullptr);
    EXPECT_EQ(levelDesign->gameObject()->name(), "LevelDesign");
    EXPECT_EQ(levelDesign->parent(), nullptr);
    EXPECT_TRUE(log_->Contains("Create singleton object: GameStructure", Log::Level::Info));
}

TEST_F(GameStructureTest, ExistingObjectNamedGameStructureBecomesTheRoot) {
    // A plain object without a GameStructure component: the name alone is enough for it to be
    // adopted as the root instead of a second one being made.
    SceneObject* root = CreateObject("GameStructure");
    auto* config = CreateObject("Config")->AddComponent<Vornik::Config>();
    EXPECT_EQ(config->transform().parent()->gameObject()->name(), "Common");
    EXPECT_EQ(config->transform().parent()->parent(), &root->transform());
    EXPECT_EQ(GameStructure::Instance()->MyGameStructure(), root);
}

TEST_F(GameStructureTest, SecondSingletonDestroysItselfAtTheEndOfTheFrame) {
    auto* first = CreateObject("A")->AddComponent<Vornik::FadeManager>();
    auto* second = CreateObject("B")->AddComponent<Vornik::FadeManager>();
    EXPECT_EQ(Vornik::FadeManager::Instance(), first);
    // The raw pointer must not be used once the frame has ended. The Ref can still be asked then,
    // and reads false when its component is gone.
    Ref<Vornik::FadeManager> secondRef(second);
    EXPECT_TRUE(secondRef);  // the rest of its frame still runs
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Vornik::FadeManager::Instance(), first);
}

// A stage manager whose creation hook does not register it, as a scene may hold one.
class UnregisteredStageManager : public Vornik::StageManager {
  public:
    PLATFORM_COMPONENT_NAME(UnregisteredStageManager)
    void OnCreate() override {}
};
PLATFORM_COMPONENT(UnregisteredStageManager)

TEST_F(GameStructureTest, InstanceFindsAnUnregisteredComponentBeforeCreatingOne) {
    auto* present = CreateObject("Stages")->AddComponent<UnregisteredStageManager>();
    // The search is for StageManager and must also accept a class derived from it. If it did not,
    // a second manager would be created and the count below would be two.
    EXPECT_EQ(Vornik::StageManager::Instance(), present);
    EXPECT_FALSE(log_->Contains("Create singleton object: StageManager", Log::Level::Info));
    EXPECT_EQ(scene().FindObjectsOfType<Vornik::StageManager>(true).size(), 1u);
}

TEST_F(GameStructureTest, InstancePassesOverAComponentOnAnInactiveObjectAndCreatesOne) {
    // The template makes the object inactive from the start. On an active object, as in the tests
    // above, the component would already be registered by the time AddComponent returned, and
    // Instance() would never need to search.
    auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "Stages", "active": false,
        "components": [{"type": "StageManager"}]})"),
                                "test");
    SceneObject* inactive = Instantiate(*t);
    Vornik::StageManager* made = Vornik::StageManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->gameObject(), inactive);
    // A singleton made on demand gets an object named after its type and is filed like one placed
    // by the scene.
    EXPECT_EQ(made->gameObject()->name(), "StageManager");
    EXPECT_EQ(ParentName(made), "Managers");
}

TEST_F(GameStructureTest, HooksNotOverriddenLogTheirErrorWithTheObjectName) {
    auto* gm = CreateObject("Game")->AddComponent<Vornik::GameManager>();
    // Pairs each hook with its message through a member pointer, so a new hook needs only one more
    // row.
    struct Case {
        void (Vornik::GameManager::*hook)();
        const char* text;
    };
    for (const Case& c :
         {Case{&Vornik::GameManager::PrepareGame, "don't override PrepareGame() in Game"},
          Case{&Vornik::GameManager::StartGame, "don't override StageGame() in Game"},
          Case{&Vornik::GameManager::GameOver, "don't override GameOver() in Game"},
          Case{&Vornik::GameManager::Continue, "don't override Continue() in Game"},
          Case{&Vornik::GameManager::LevelClear, "don't override LevelClear() in Game"},
          Case{&Vornik::GameManager::TransNextLevel, "don't override TransNextLevel() in Game"}}) {
        // Without this, a line logged by an earlier hook could satisfy a later check.
        log_->Clear();
        (gm->*c.hook)();
        EXPECT_TRUE(HasLine(*log_, c.text)) << c.text;
    }
    // Continue() was among the hooks just called, so the base version does not mark the game as
    // continued.
    EXPECT_FALSE(gm->IsContinued());
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}

TEST_F(GameStructureTest, RetryLogsAndReloadsTheSceneBehindTheFade) {
    // A scene of its own in a scratch asset folder.
    auto oldRoot = Resources::Root();
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("pincut_structure_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "structure.json")
        << R"({"objects": [{"name": "Game", "components": [{"type": "GameManager"}]}]})";
    Resources::SetRoot(dir);
    // The cache goes whenever the root changes, here and at the end, so that nothing loaded from
    // one folder is served for the other.
    Resources::ClearCache();
    engine().LoadSceneNow("structure");
    auto* gm = Vornik::GameManager::Instance();
    ASSERT_EQ(gm->gameObject()->name(), "Game");
    // Watches the old scene's manager. The reloaded scene has one with the same name, so the name
    // alone could not show that a reload took place.
    Ref<Vornik::GameManager> before(gm);
    gm->Retry();
    EXPECT_TRUE(HasLine(*log_, "don't override Retry() in Game"));
    auto* fade = Vornik::FadeManager::Instance();
    // Touches are caught from the moment of the retry, while the old scene is still there under
    // the fade.
    EXPECT_TRUE(fade->CatchesTouches());
    Frames(11);  // 0.2 s of fade: the scene is still the old one
    EXPECT_TRUE(before);
    // 13 frames in all are about 0.217 s, just past the 0.2 s fade, so the old scene has now been
    // replaced.
    Frames(2);
    EXPECT_FALSE(before);
    EXPECT_EQ(Vornik::GameManager::Instance()->gameObject()->name(), "Game");
    Resources::SetRoot(oldRoot);
    Resources::ClearCache();
    std::filesystem::remove_all(dir);
}

TEST_F(GameStructureTest, FadeInClearsAndHidesThenRunsTheAction) {
    auto* fade = CreateObject("Fade")->AddComponent<Vornik::FadeManager>();
    int done = 0;
    fade->FadeIn(glm::vec4(0, 0, 0, 1), 0.2f, [&] { ++done; });
    EXPECT_TRUE(fade->IsShown());
    EXPECT_FLOAT_EQ(fade->CurrentColor().a, 1.0f);
    // Half of the 12 frames that 0.2 s takes, so alpha has gone from 1 to 0.5. The action has to
    // wait for the other half.
    Frames(6);
    EXPECT_NEAR(fade->CurrentColor().a, 0.5f, 1e-3);
    EXPECT_EQ(done, 0);
    Frames(6);
    // Counted rather than flagged, so an action run twice would fail too.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fade->IsShown());
    EXPECT_FALSE(fade->CatchesTouches());
}
