// Hook order, activation, destruction and weak handles.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
std::vector<std::string> calls;

class Recorder : public Component {
public:
    PLATFORM_COMPONENT_NAME(Recorder)
    std::string label = "r";
    std::function<void(Recorder&)> onUpdate;
    void Fields(FieldVisitor& v) override { v("label", label); }
    void OnCreate() override { calls.push_back(label + ".create"); }
    void OnEnable() override { calls.push_back(label + ".enable"); }
    void OnStart() override { calls.push_back(label + ".start"); }
    void OnUpdate() override {
        calls.push_back(label + ".update");
        if (onUpdate) onUpdate(*this);
    }
    void OnLateUpdate() override { calls.push_back(label + ".late"); }
    void OnDisable() override { calls.push_back(label + ".disable"); }
    void OnDestroy() override { calls.push_back(label + ".destroy"); }
};
PLATFORM_COMPONENT(Recorder)

Recorder* Make(const std::string& label, Transform* parent = nullptr) {
    auto* obj = CreateObject(label, parent);
    auto* r = obj->AddComponent<Recorder>();
    r->label = label;
    calls.clear();
    return r;
}

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};
}  // namespace

TEST_F(LifecycleTest, ObjectsCreatedTogetherGetCreateAndEnableEachThenStartBeforeFirstUpdate) {
    auto t = Template::FromJson(nlohmann::json::parse(R"({
        "name": "A", "components": [{"type": "Recorder", "fields": {"label": "a"}}],
        "children": [{"name": "B", "components": [{"type": "Recorder", "fields": {"label": "b"}}]}]
    })"), "test");
    Instantiate(*t);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringPlayStartsOnTheNextFrame) {
    auto* spawner = Make("s");
    Frames(1);
    bool spawned = false;
    spawner->onUpdate = [&](Recorder&) {
        if (spawned) return;
        spawned = true;
        auto* obj = CreateObject("n");
        obj->AddComponent<Recorder>()->label = "n";  // hooks run when added to a live object
    };
    calls.clear();
    Frames(1);
    // "n" was created with the default label, renamed after its create and enable hooks.
    EXPECT_EQ(calls, (std::vector<std::string>{"s.update", "r.create", "r.enable", "s.late"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"n.start", "s.update", "n.update", "s.late", "n.late"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesAgain) {
    auto* r = Make("a");
    Frames(1);
    calls.clear();
    r->gameObject()->SetActive(false);
    Frames(1);
    r->gameObject()->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable", "a.enable"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    auto t = Template::FromJson(nlohmann::json::parse(
        R"({"name": "A", "active": false, "components": [{"type": "Recorder", "fields": {"label": "a"}}]})"), "test");
    SceneObject* obj = Instantiate(*t);
    EXPECT_TRUE(calls.empty());
    obj->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "a.enable"}));
}

TEST_F(LifecycleTest, DestroyedHandleEmptiesAtTheEndOfTheFrameNotBefore) {
    auto* a = Make("a");
    auto* b = Make("b", &a->transform());
    Frames(1);
    Ref<SceneObject> handle(a->gameObject());
    Ref<Recorder> childHandle(b);
    bool checkedInFrame = false;
    a->onUpdate = [&](Recorder& self) {
        if (checkedInFrame) return;
        Destroy(self.gameObject());
        EXPECT_TRUE(handle);  // still there for the rest of the frame
        checkedInFrame = true;
    };
    calls.clear();
    Frames(1);
    EXPECT_TRUE(checkedInFrame);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.destroy"), calls.end());
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, FindByNameTypeAndTag) {
    auto* a = Make("a");
    a->gameObject()->SetTag("Player");
    auto* b = Make("b");
    b->gameObject()->SetActive(false);
    EXPECT_EQ(scene().Find("a"), a->gameObject());
    EXPECT_EQ(scene().Find("b"), nullptr);
    EXPECT_EQ(scene().FindWithTag("Player"), a->gameObject());
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, SceneLoadEndsObjectsButKeepsSurvivors) {
    auto* keep = Make("keep");
    keep->gameObject()->SetDontDestroyOnLoad(true);
    Make("gone");
    engine().LoadSceneNow("game");
    EXPECT_NE(scene().Find("keep"), nullptr);
    EXPECT_EQ(scene().Find("gone"), nullptr);
}
