// Templates, nested templates with overrides, in-tree references, clones and bad files.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Curve.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Fields.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
// Both enumerators are named in the table below, so JSON can say "Large". The number 7 matches
// neither, which the enum_unnamed case relies on.
enum class Kind { Small = 0, Large = 1 };
}
// A specialization has to be declared in a namespace that encloses platform, so the unnamed
// namespace is closed here and reopened afterwards. It must also come before Holder::Fields, the
// first code that visits a Kind.
template <>
struct platform::EnumNames<Kind> {
    static inline const std::vector<std::pair<Kind, const char*>> names{{Kind::Small, "Small"}, {Kind::Large, "Large"}};
};

namespace {
// A plain record, not a component. It is used as an element of Holder::infos and also on its own
// in the JSON round trip, so one Fields function has to serve both.
struct Info {
    int count = 0;
    std::string label;
    // The strings are the JSON keys and also the last part of an error path, such as
    // infos[0].count. Renaming one breaks the files and the expected messages below.
    void Fields(FieldVisitor& v) {
        v("count", count);
        v("label", label);
    }
};

// Carries one field of each kind the tests exercise: a number, an enum, a vector, a list of
// records, references to an object and to a component, and an asset.
class Holder : public Component {
public:
    PLATFORM_COMPONENT_NAME(Holder)
    float speed = 1.0f;
    Kind kind = Kind::Small;
    glm::vec3 offset{0.0f};
    std::vector<Info> infos;
    // Written in JSON as {"ref": path}. A bare path such as "Tip" starts at the object that holds
    // the component.
    Ref<SceneObject> target;
    // Uses the same path syntax as target, but resolves to the Holder on the named object instead
    // of the object itself.
    Ref<Holder> peer;
    Asset<AnimationCurve> curve;
    void Fields(FieldVisitor& v) override {
        v("speed", speed);
        v("kind", kind);
        v("offset", offset);
        v("infos", infos);
        v("target", target);
        v("peer", peer);
        v("curve", curve);
    }
};
PLATFORM_COMPONENT(Holder)

class TemplateTest : public EngineTest {};
}  // namespace

// Follows one value from each layer: speed from the inner file, kind and position from the outer
// entry, the tag from an override. It then checks that references stay within their own copy.
TEST_F(TemplateTest, NestedTemplateWithOverridesAndInTreeReferencePointsIntoTheNewCopy) {
    std::string inner = WriteTempAsset("inner.json", R"({
        "name": "Rope", "components": [{"type": "Holder", "fields": {"speed": 2, "target": {"ref": "Tip"}}}],
        "children": [{"name": "Tip", "components": [{"type": "Holder"}]}]
    })");
    // RopeA lists a Holder again, although the inner template already has one. The entry is merged
    // into the existing component: kind becomes Large while speed keeps the inner value 2.
    std::string outer = WriteTempAsset("outer.json", R"({
        "name": "Stage",
        "children": [
            {"template": ")" + inner + R"(", "name": "RopeA", "position": [1, 2, 0],
             "components": [{"type": "Holder", "fields": {"kind": "Large", "peer": {"ref": "/RopeB"}}}],
             "overrides": {"Tip": {"tag": "End"}}},
            {"template": ")" + inner + R"(", "name": "RopeB"}
        ]
    })");
    auto t = Resources::Load<Template>(outer);
    // Two copies of one loaded template are needed to tell a reference into the right copy from
    // one that leaked into the other.
    SceneObject* a = Instantiate(t);
    SceneObject* b = Instantiate(t);
    ASSERT_TRUE(a && b);
    auto* ropeA = a->transform().Find("RopeA")->gameObject();
    auto* h = ropeA->GetComponent<Holder>();
    EXPECT_FLOAT_EQ(h->speed, 2.0f);
    EXPECT_EQ(h->kind, Kind::Large);
    EXPECT_EQ(ropeA->transform().localPosition(), glm::vec3(1, 2, 0));
    // The inner file wrote "Tip" relative to its own root, so the reference still holds after that
    // root is renamed from Rope to RopeA and placed under Stage.
    EXPECT_EQ(h->target.get(), a->transform().Find("RopeA/Tip")->gameObject());
    // The leading slash starts the path at the root of the outer tree. RopeB is listed after
    // RopeA, so this is also a forward reference.
    EXPECT_EQ(h->peer.get(), a->transform().Find("RopeB")->gameObject()->GetComponent<Holder>());
    EXPECT_EQ(h->target->tag(), "End");
    // The second copy's reference points into the second copy.
    EXPECT_EQ(b->transform().Find("RopeA")->gameObject()->GetComponent<Holder>()->target.get(),
              b->transform().Find("RopeA/Tip")->gameObject());
}

// The source here is an object already changed at run time, so the copy has to take its current
// field values and not those of the template.
TEST_F(TemplateTest, CloneOfALiveObjectKeepsFieldsAndRemapsInTreeReferences) {
    auto t = Template::FromJson(nlohmann::json::parse(R"({
        "name": "Root", "components": [{"type": "Holder", "fields": {"target": {"ref": "Child"}}}],
        "children": [{"name": "Child"}]})"), "test");
    SceneObject* original = Instantiate(*t);
    SceneObject* outside = CreateObject("Outside");
    auto* h = original->GetComponent<Holder>();
    // Each value set here differs from the default in Holder, so a field left out of the copy
    // shows up as a failure.
    h->speed = 7.5f;
    h->offset = {1, 2, 3};
    h->infos = {{3, "three"}};
    h->peer = outside->AddComponent<Holder>();
    SceneObject* copy = Instantiate(original);
    auto* c = copy->GetComponent<Holder>();
    EXPECT_FLOAT_EQ(c->speed, 7.5f);
    EXPECT_EQ(c->offset, glm::vec3(1, 2, 3));
    ASSERT_EQ(c->infos.size(), 1u);
    EXPECT_EQ(c->infos[0].label, "three");
    // The target lies inside the cloned tree, so it must be the copy's own Child and not the
    // original's.
    EXPECT_EQ(c->target.get(), copy->transform().Find("Child")->gameObject());
    EXPECT_EQ(c->peer.get(), h->peer.get());  // outside the tree: the same object
}

// Each case must give no object and an error of the form "file: path: reason". The path is <root>
// when the fault belongs to the document as a whole.
TEST_F(TemplateTest, BadFilesAreLoadErrorsNamingTheFileAndThePath) {
    struct Case {
        const char* name;
        std::string text;
        // Begins with the bare file name and may stop early, as in the deep.json case, because the
        // log is searched for this text.
        std::string expect;
    };
    // This file has to contain its own path, so the path is needed before the loop writes the
    // file.
    const std::string cycle = TempAssetPath("cycle.json");
    // The numbers sit just past different limits. 1e999 overflows even a double, so parsing itself
    // fails at <root>, while 1e300 fits a double but not the float field. 1e12 is whole but too
    // large for an int, hence "out of range", where 1.5 is a "wrong type". Layer 4294967304 is
    // 2^32 + 8 and would turn into 8 if cut to 32 bits.
    const Case cases[] = {
        {"syntax.json", R"({"name": )", "syntax.json: <root>: syntax error"},
        {"overflow.json", R"({"position": [1e999, 0, 0]})", "overflow.json: <root>: bad value"},
        {"unknown_component.json", R"({"components": [{"type": "NoSuch"}]})",
         "unknown_component.json: components[0].type: unknown component type 'NoSuch'"},
        {"unknown_field.json", R"({"components": [{"type": "Holder", "fields": {"sped": 1}}]})",
         "unknown_field.json: components[0](Holder).fields.sped: unknown field"},
        {"wrong_type.json", R"({"children": [{"components": [{"type": "Holder", "fields": {"speed": "fast"}}]}]})",
         "wrong_type.json: children[0].components[0](Holder).fields.speed: wrong type"},
        {"nested_wrong.json", R"({"components": [{"type": "Holder", "fields": {"infos": [{"count": 1.5}]}}]})",
         "nested_wrong.json: components[0](Holder).fields.infos[0].count: wrong type"},
        {"dangling.json", R"({"components": [{"type": "Holder", "fields": {"target": {"ref": "Nope"}}}]})",
         "dangling.json: components[0](Holder).fields.target: dangling reference 'Nope'"},
        {"bad_asset.json", R"({"components": [{"type": "Holder", "fields": {"curve": "no/such/curve.json"}}]})",
         "bad_asset.json: components[0](Holder).fields.curve: asset 'no/such/curve.json' failed"},
        {"no_nested.json", R"({"children": [{"template": "no/such/template.json"}]})",
         "no_nested.json: children[0].template: nested template failed: "
         "no/such/template.json: <root>: file not found"},
        // A template that contains itself: nested templates load through the cache, which must not
        // wait for itself forever.
        {"cycle.json", R"({"children": [{"template": ")" + cycle + R"("}]})",
         "cycle.json: children[0].template: template '" + cycle + "' includes itself"},
        // Keys of the template format itself with the wrong type.
        {"enabled_number.json", R"({"components": [{"type": "Holder", "enabled": 1}]})",
         "enabled_number.json: components[0].enabled: wrong type, expected a bool"},
        {"name_number.json", R"({"children": [{"name": 3}]})",
         "name_number.json: children[0].name: wrong type, expected a string"},
        {"keep_number.json", R"({"dontDestroyOnLoad": 1})",
         "keep_number.json: dontDestroyOnLoad: wrong type, expected a bool"},
        {"type_number.json", R"({"components": [{"type": 4}]})",
         "type_number.json: components[0].type: wrong type, expected a string"},
        {"overrides_number.json", R"({"overrides": 3})",
         "overrides_number.json: overrides: wrong type, expected an object"},
        {"fields_array.json", R"({"components": [{"type": "Holder", "fields": []}]})",
         "fields_array.json: components[0].fields: wrong type, expected an object"},
        {"layer_huge.json", R"({"layer": 4294967304})", "layer_huge.json: layer: unknown layer"},
        // Numbers the field cannot hold.
        {"beyond_float.json", R"({"components": [{"type": "Holder", "fields": {"speed": 1e300}}]})",
         "beyond_float.json: components[0](Holder).fields.speed: out of range"},
        {"beyond_int.json", R"({"components": [{"type": "Holder", "fields": {"infos": [{"count": 1e12}]}}]})",
         "beyond_int.json: components[0](Holder).fields.infos[0].count: out of range"},
        {"beyond_int64.json", R"({"components": [{"type": "Holder", "fields": {"infos": [{"count": 18446744073709551615}]}}]})",
         "beyond_int64.json: components[0](Holder).fields.infos[0].count: out of range"},
        {"offset_huge.json", R"({"components": [{"type": "Holder", "fields": {"offset": [0, 1e39, 0]}}]})",
         "offset_huge.json: components[0](Holder).fields.offset[1]: out of range"},
        {"enum_unnamed.json", R"({"components": [{"type": "Holder", "fields": {"kind": 7}}]})",
         "enum_unnamed.json: components[0](Holder).fields.kind: not a value of the enum"},
        {"position_huge.json", R"({"position": [0, 0, -1e300]})", "position_huge.json: position[2]: out of range"},
        // Structure.
        {"deep.json", R"({"children": )" + std::string(300, '[') + std::string(300, ']') + "}",
         "deep.json: <root>: nested deeper than"},
    };
    for (const auto& c : cases) {
        // Without this, an error left by an earlier case could satisfy the check for this one.
        log_->Clear();
        std::string path = WriteTempAsset(c.name, c.text);
        auto t = Resources::TryLoad<Template>(path);
        // Either step may be the one that refuses the file: a failed load skips Instantiate, and a
        // template that did load must still give null here.
        SceneObject* obj = t ? Instantiate(t) : nullptr;
        EXPECT_EQ(obj, nullptr) << c.name;
        // Prefixing the whole expected text with the temp directory yields the full path of the
        // file followed by the message.
        EXPECT_TRUE(log_->Contains(TempAssetPath(c.expect), Log::Level::Error))
            << c.name << ": " << (log_->lines().empty() ? "no log" : log_->lines().back().text);
    }
    EXPECT_EQ(scene().ObjectCount(), 0u);  // nothing of a bad tree stays
}

// With flat tangents at both keys a cubic ease follows 3t² - 2t³: 0.5 at the midpoint and about
// 0.156 at t = 0.25, below the straight line.
TEST_F(TemplateTest, CurveAssetEvaluatesWithTangents) {
    std::string path = WriteTempAsset("curve.json", R"({"keys": [
        {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
        {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]})");
    auto curve = Resources::Load<AnimationCurve>(path);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.5f), 0.5f);   // smooth step is symmetric
    EXPECT_LT(curve->Evaluate(0.25f), 0.25f);        // flat tangents ease in
    EXPECT_FLOAT_EQ(curve->Evaluate(2.0f), 1.0f);    // clamped past the last key
    // Runs from value 0 at time 0 to value 2 at time 1, so a quarter of the way gives 0.5.
    auto linear = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_NEAR(linear.Evaluate(0.25f), 0.5f, 1e-6);
}

TEST_F(TemplateTest, PlainRecordRoundTripsThroughJson) {
    Info info{4, "four"};
    std::string text = ToJsonRecord(info);
    // Starts at count 0 and an empty label, so the values checked below can only come from the
    // text.
    Info back;
    FromJsonRecord(text, back);
    EXPECT_EQ(back.count, 4);
    EXPECT_EQ(back.label, "four");
    // Called directly, the record reader throws to its caller; the template cases above see a null
    // result and a log entry instead.
    EXPECT_THROW(FromJsonRecord("{\"count\": \"x\"}", back), LoadError);
}

TEST_F(TemplateTest, GeneratedFilesNameTheirScriptAtTheRootOnly) {
    // A template and a data asset written by a script load with the marker at their root...
    std::string tree = WriteTempAsset("generated.json", R"({"generatedBy": "make.py", "name": "Made",
        "children": [{"name": "Child"}]})");
    SceneObject* made = Instantiate(Resources::Load<Template>(tree));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Made");
    std::string curve = WriteTempAsset("generated_curve.json", R"({"generatedBy": "make.py", "keys": []})");
    // An empty key list is accepted, which leaves the marker as the only thing this load can trip
    // over.
    EXPECT_TRUE(static_cast<bool>(Resources::TryLoad<AnimationCurve>(curve)));
    // ...but anywhere else it is an unknown key like any other.
    log_->Clear();
    std::string inner = WriteTempAsset("generated_inner.json", R"({"children": [{"generatedBy": "make.py"}]})");
    auto t = Resources::TryLoad<Template>(inner);
    // As with the bad files above, the refusal may come from loading or from instantiating.
    EXPECT_EQ(t ? Instantiate(t) : nullptr, nullptr);
    EXPECT_TRUE(log_->Contains("children[0].generatedBy", Log::Level::Error));
}
