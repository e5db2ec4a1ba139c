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
// Checks the component life cycle by having Recorder components append "label.hook" to this shared
// list, which the tests compare with the exact order they expect. Make builds a recorder and
// clears the list, so a test starts from the hooks that follow. Later tests cover weak handles,
// look-ups by name, tag and type, survival of a scene load, and world matrices through changing
// parents. The list outlives each test, so the fixture empties it during set-up.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    PLATFORM_COMPONENT_NAME(Recorder)
    std::string label = "r";
    // Lets a test act from inside a frame, for example to create or destroy objects while updates
    // are running.
    std::function<void(Recorder&)> onUpdate;
    // Makes the label readable from a template. It is filled in before OnCreate, which is why the
    // template tests expect "a.create" and not "r.create".
    void Fields(FieldVisitor& v) override { v("label", label); }
    void OnCreate() override { calls.push_back(label + ".create"); }
    void OnEnable() override { calls.push_back(label + ".enable"); }
    void OnStart() override { calls.push_back(label + ".start"); }
    void OnUpdate() override {
        // Logged before the callback runs, so hooks set off by the callback appear after this
        // entry.
        calls.push_back(label + ".update");
        if (onUpdate) onUpdate(*this);
    }
    void OnLateUpdate() override { calls.push_back(label + ".late"); }
    void OnDisable() override { calls.push_back(label + ".disable"); }
    void OnDestroy() override { calls.push_back(label + ".destroy"); }
};
// Registers the type under its name, so that the templates below can ask for "Recorder".
PLATFORM_COMPONENT(Recorder)

// Takes every hook from Recorder without declaring any itself.
class InheritsHooks : public Recorder {
public:
    PLATFORM_COMPONENT_NAME(InheritsHooks)
};
PLATFORM_COMPONENT(InheritsHooks)

Recorder* Make(const std::string& label, Transform* parent = nullptr) {
    auto* obj = CreateObject(label, parent);
    // The create and enable hooks run inside this call, still with the default label "r".
    auto* r = obj->AddComponent<Recorder>();
    r->label = label;
    // Drops those two entries, along with all earlier ones, so a test that calls Make late loses
    // what it had recorded.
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
    // Each component gets both of its hooks before the next one is reached, and the parent comes
    // before its child.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    calls.clear();
    Frames(1);
    // Within a frame it is the other way round: every component finishes one phase before any
    // enters the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringPlayStartsOnTheNextFrame) {
    auto* spawner = Make("s");
    Frames(1);
    bool spawned = false;
    spawner->onUpdate = [&](Recorder&) {
        // The callback runs on each update of the spawner, so this keeps it to a single new
        // object.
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
    // Its start comes ahead of the older component's update, because pending starts run before all
    // updates of the frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"n.start", "s.update", "n.update", "s.late", "n.late"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationEnablesAgain) {
    auto* r = Make("a");
    Frames(1);
    calls.clear();
    r->gameObject()->SetActive(false);
    Frames(1);
    r->gameObject()->SetActive(true);
    // The frame spent inactive adds no update or late entry, and coming back does not repeat the
    // create hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable", "a.enable"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    auto t = Template::FromJson(nlohmann::json::parse(
        R"({"name": "A", "active": false, "components": [{"type": "Recorder", "fields": {"label": "a"}}]})"), "test");
    SceneObject* obj = Instantiate(*t);
    // An inactive object is built with its fields, but no hook runs until it is switched on, so
    // creation is delayed and not just enabling.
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
        // Destroys the object from within its own update. The removal waits for the end of the
        // frame, so the running callback and its captures stay valid.
        Destroy(self.gameObject());
        EXPECT_TRUE(handle);  // still there for the rest of the frame
        checkedInFrame = true;
    };
    calls.clear();
    Frames(1);
    EXPECT_TRUE(checkedInFrame);
    EXPECT_FALSE(handle);
    // Only the parent was destroyed; the child goes with it, and a handle to one of the child's
    // components empties as well.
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
    // Look-ups skip inactive objects unless, as in the last check, the caller passes true.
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

namespace {
// A base the scene is asked for before and after components of a derived class exist, and an
// interface that is not the component's first base (so the cast moves the pointer).
class Shape : public Component {
public:
    PLATFORM_COMPONENT_NAME(Shape)
    int order = 0;
};
class Circle : public Shape {
public:
    PLATFORM_COMPONENT_NAME(Circle)
};
// Not a component itself. The virtual destructor makes it polymorphic, so a component can be cast
// to it at run time.
struct Labelled {
    virtual ~Labelled() = default;
    std::string label = "unset";
};
// Listing Labelled first puts the Shape part at a different address from the start of the object,
// so a look-up that reused the raw pointer would return a wrong one.
class LabelledShape : public Labelled, public Shape {
public:
    PLATFORM_COMPONENT_NAME(LabelledShape)
};

std::vector<int> Orders(const std::vector<Shape*>& shapes) {
    std::vector<int> out;
    for (auto* s : shapes) out.push_back(s->order);
    return out;
}
}  // namespace

TEST_F(LifecycleTest, FindObjectsOfTypeFollowsComponentsAsTheyComeAndGoInRegistrationOrder) {
    // Returns the pointer with its own type, so c2 below stays a Circle and can be compared with
    // the result of a Circle look-up.
    auto add = [](auto* component, int order) {
        component->order = order;
        return component;
    };
    add(CreateObject("s1")->AddComponent<Shape>(), 1);
    auto* c2 = add(CreateObject("c2")->AddComponent<Circle>(), 2);
    EXPECT_EQ(Orders(scene().FindObjectsOfType<Shape>()), (std::vector<int>{1, 2}));  // the list is made here
    auto* l3 = add(CreateObject("l3")->AddComponent<LabelledShape>(), 3);
    add(CreateObject("c4")->AddComponent<Circle>(), 4);
    // The Shape list already exists by now, so the two derived components must be added to it as
    // they are created.
    EXPECT_EQ(Orders(scene().FindObjectsOfType<Shape>()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(scene().FindObjectsOfType<Circle>().size(), 2u);  // a list made after its components

    // Inactive objects are left out unless asked for; destroyed ones go at once and leave the lists
    // at the end of the frame.
    c2->gameObject()->SetActive(false);
    EXPECT_EQ(Orders(scene().FindObjectsOfType<Shape>()), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Orders(scene().FindObjectsOfType<Shape>(true)), (std::vector<int>{1, 2, 3, 4}));
    Destroy(l3->gameObject());
    // No frame has passed, yet the destroyed object is already left out, even when inactive ones
    // are asked for.
    EXPECT_EQ(Orders(scene().FindObjectsOfType<Shape>(true)), (std::vector<int>{1, 2, 4}));
    Frames(1);
    // Reads the list itself after the end of the frame: s1, c2 and c4 remain.
    EXPECT_EQ(scene().ComponentsOfType<Shape>().size(), 3u);
    EXPECT_EQ(scene().FindObjectOfType<Circle>(true), c2);
    add(CreateObject("s5")->AddComponent<Shape>(), 5);
    // A newcomer joins at the end and does not take the place l3 left, so registration order
    // holds.
    EXPECT_EQ(Orders(scene().FindObjectsOfType<Shape>(true)), (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(LifecycleTest, GetComponentFindsABaseThatIsNotTheFirstOneAtItsOwnAddressEveryTime) {
    auto* obj = CreateObject("labelled");
    auto* shape = obj->AddComponent<LabelledShape>();
    shape->label = "mine";
    for (int i = 0; i < 3; ++i) {  // the first look-up casts, the others are answered from the table
        Labelled* l = obj->GetComponent<Labelled>();
        // Comparing with the static cast checks the address itself, on the first look-up and on
        // the repeated ones. The misses below are repeated too, so a remembered "not found" must
        // stay right.
        ASSERT_EQ(l, static_cast<Labelled*>(shape));
        EXPECT_EQ(l->label, "mine");
        EXPECT_EQ(obj->GetComponent<Shape>(), static_cast<Shape*>(shape));
        EXPECT_EQ(obj->GetComponent<Circle>(), nullptr);
        EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
    }
    EXPECT_EQ(scene().FindObjectOfType<Labelled>(), static_cast<Labelled*>(shape));
}

TEST_F(LifecycleTest, ChildWorldMatrixFollowsEveryMoveAbove) {
    auto* root = CreateObject("root");
    auto* mid = CreateObject("mid", &root->transform());
    auto* leaf = CreateObject("leaf", &mid->transform());
    leaf->transform().SetLocalPosition({1, 0, 0});
    // Transforms the leaf's origin, which gives its world position. It is read after each change,
    // so a matrix kept from before the move would show up as a stale number.
    auto worldX = [&] { return (leaf->transform().localToWorldMatrix() * glm::vec4(0, 0, 0, 1)).x; };
    EXPECT_FLOAT_EQ(worldX(), 1.0f);
    root->transform().SetPosition({10, 0, 0});
    EXPECT_FLOAT_EQ(worldX(), 11.0f);
    mid->transform().SetLocalScale({2, 2, 2});
    // The parent's scale stretches the leaf's offset: 10 + 2 * 1 = 12.
    EXPECT_FLOAT_EQ(worldX(), 12.0f);
    auto* other = CreateObject("other");
    other->transform().SetPosition({-5, 0, 0});
    // With false the local values are kept, so the leaf moves with its new parent to -5 + 2 * 1 =
    // -3. Keeping the world position would have left it at 12.
    mid->transform().SetParent(&other->transform(), false);
    EXPECT_FLOAT_EQ(worldX(), -3.0f);
}

TEST_F(LifecycleTest, FrameHooksReachInheritedOverridesForComponentsMadeByTypeAndByNameUntilDestroyed) {
    struct Case {
        const char* name;
        std::function<Recorder*(SceneObject*)> add;
    };
    // The two ways of adding must give the same result: one knows the class at compile time, the
    // other goes through the registered name.
    const Case cases[] = {
        {"by type", [](SceneObject* o) { return o->AddComponent<InheritsHooks>(); }},
        {"by name", [](SceneObject* o) { return static_cast<Recorder*>(o->AddComponent("InheritsHooks")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder* r = c.add(CreateObject("i"));
        ASSERT_NE(r, nullptr);
        r->label = "i";
        // Uses up the start hook, so the next two frames hold nothing but updates.
        Frames(1);
        calls.clear();
        Frames(2);
        EXPECT_EQ(calls, (std::vector<std::string>{"i.update", "i.late", "i.update", "i.late"}));
        Destroy(r->gameObject());
        Frames(1);  // gone at the end of this frame
        calls.clear();
        Frames(2);
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(LifecycleTest, AComponentDisabledBeforeItsStartStartsOnceWhenEnabledAgain) {
    auto* r = Make("a");
    auto* other = Make("b");
    // Disabled before its first frame, so the start is still owed. Three frames go by without it
    // while "b" runs as usual.
    r->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable", "b.start", "b.update", "b.late", "b.update", "b.late",
                                               "b.update", "b.late"}));
    calls.clear();
    r->SetEnabled(true);
    Frames(2);
    // The owed start comes once, in the first frame after enabling, and "a" still runs before "b"
    // as it was registered first.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.enable", "a.start", "a.update", "b.update", "a.late", "b.late",
                                               "a.update", "b.update", "a.late", "b.late"}));
    (void)other;
}
