/*
 * Turns JSON node trees into scene objects, and scene objects back into such trees for cloning.
 * Loading first expands a node: nested templates are copied in, then patches and overrides are
 * merged, leaving one plain tree that the Template keeps. Instantiating builds that tree object by
 * object, runs the fix-ups once all objects exist, and only then activates it. A clone skips the
 * expansion, because SaveNode already writes the plain form. Faults travel as LoadError with a
 * file and a path inside it; the Instantiate functions log them and return nullptr, while
 * InstantiateNode and CheckBuilds let them through.
 */
#include "platform/core/Template.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/JsonPath.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {
namespace {

// A key missing here is a load error. A new key that patches should be able to change must also be
// added to the copy list in ApplyPatch, and read in Build.
const std::set<std::string> kNodeKeys = {"name",  "tag",        "layer",    "active",    "position",
                                         "rotation", "scale",   "components", "children", "template",
                                         "overrides", "$scope", "dontDestroyOnLoad"};
const std::set<std::string> kComponentKeys = {"type", "enabled", "fields"};
constexpr int kMaxNesting = 16;

using JsonPath::Index;
using JsonPath::Key;

void CheckKeys(const Json& node, const std::set<std::string>& allowed, const std::string& file,
               const std::string& path, const char* what) {
    // Stops at the first unknown key, so a misspelt key fails the load instead of being ignored.
    if (!node.is_object()) throw LoadError(file, path, std::string("a ") + what + " must be an object");
    for (auto& [k, v] : node.items()) {
        // A generated file names the script that wrote it at its root.
        if (path.empty() && k == kGeneratedBy && v.is_string()) continue;
        if (!allowed.contains(k)) throw LoadError(file, Key(path, k), std::string("unknown ") + what + " key '" + k + "'");
    }
}

// The member `key` of `node` when it has the type; a load error naming it when it has another.
const Json* Member(const Json& node, const char* key, bool (Json::*is)() const noexcept, const char* what,
                   const std::string& file, const std::string& path) {
    // nullptr means the key is absent. A key that is present with a JSON null counts as the wrong
    // type and throws. The returned pointer refers into node, so it holds only while node is alive
    // and unchanged.
    auto it = node.find(key);
    if (it == node.end()) return nullptr;
    if (!((*it).*is)()) throw LoadError(file, Key(path, key), std::string("wrong type, expected ") + what);
    return &*it;
}

const Json* StringMember(const Json& node, const char* key, const std::string& file, const std::string& path) {
    return Member(node, key, &Json::is_string, "a string", file, path);
}
const Json* BoolMember(const Json& node, const char* key, const std::string& file, const std::string& path) {
    return Member(node, key, &Json::is_boolean, "a bool", file, path);
}
const Json* ArrayMember(const Json& node, const char* key, const std::string& file, const std::string& path) {
    return Member(node, key, &Json::is_array, "an array", file, path);
}
const Json* ObjectMember(const Json& node, const char* key, const std::string& file, const std::string& path) {
    return Member(node, key, &Json::is_object, "an object", file, path);
}

// The node's own keys, whose types every later step relies on.
void CheckNodeValues(const Json& node, const std::string& file, const std::string& path) {
    StringMember(node, "name", file, path);
    StringMember(node, "tag", file, path);
    BoolMember(node, "active", file, path);
    BoolMember(node, "dontDestroyOnLoad", file, path);
    BoolMember(node, "$scope", file, path);
    // Only the type is checked here: 3 and "Water" pass, 3.5 does not. Whether the layer exists is
    // decided in Build.
    if (auto it = node.find("layer"); it != node.end() && !it->is_string() && !it->is_number_integer())
        throw LoadError(file, Key(path, "layer"), "wrong type, expected a layer name");
}

// A component's "type", checked: every match and build step reads it.
const std::string& ComponentType(const Json& c, const std::string& file, const std::string& cpath) {
    // The result is a reference into c, not a copy, so c must outlive its use.
    const Json* type = StringMember(c, "type", file, cpath);
    if (!type) throw LoadError(file, Key(cpath, "type"), "missing component type");
    return type->get_ref<const std::string&>();
}

// The node's name as overrides find it; nodes without one are "Object", as built.
std::string NodeName(const Json& node) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string("Object");
}

// Declared early because ApplyPatch and Expand call each other: a patch may add children that need
// expanding.
Json Expand(const Json& node, const std::string& file, const std::string& path);

// Applies the keys of `patch` onto `base` (an expanded node).
void ApplyPatch(Json& base, const Json& patch, const std::string& file, const std::string& path) {
    CheckNodeValues(patch, file, path);
    // These values are replaced whole, never merged: a patch that gives a position must give all
    // three numbers.
    for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale", "dontDestroyOnLoad"})
        if (patch.contains(key)) base[key] = patch[key];
    if (const Json* comps = ArrayMember(patch, "components", file, path)) {
        if (!base.contains("components")) base["components"] = Json::array();
        for (size_t i = 0; i < comps->size(); ++i) {
            const Json& c = (*comps)[i];
            std::string cpath = Index(Key(path, "components"), i);
            CheckKeys(c, kComponentKeys, file, cpath, "component");
            const std::string& type = ComponentType(c, file, cpath);
            BoolMember(c, "enabled", file, cpath);
            const Json* fields = ObjectMember(c, "fields", file, cpath);
            // Components are paired by type, and the first of that type in base takes the patch.
            // The search also sees entries pushed earlier in this loop, so a type listed twice in
            // one patch ends up as one merged entry.
            Json* match = nullptr;
            for (auto& existing : base["components"])
                if (existing["type"] == type) {
                    match = &existing;
                    break;
                }
            if (!match) {
                base["components"].push_back(c);
                continue;
            }
            if (c.contains("enabled")) (*match)["enabled"] = c["enabled"];
            // Fields merge one level deep. With {a: 1, b: 2} in base, a patch of {b: 3} gives {a:
            // 1, b: 3}; a value that is itself an object or array is replaced whole.
            if (fields)
                for (auto& [k, v] : fields->items()) (*match)["fields"][k] = v;
        }
    }
    // Children are added after the existing ones, even when a name is already taken. Changing an
    // existing child is the task of "overrides".
    if (const Json* kids = ArrayMember(patch, "children", file, path)) {
        if (!base.contains("children")) base["children"] = Json::array();
        for (size_t i = 0; i < kids->size(); ++i)
            base["children"].push_back(Expand((*kids)[i], file, Index(Key(path, "children"), i)));
    }
    // Runs after the children were appended, so an override can also reach a child added by this
    // same patch.
    if (const Json* ov = ObjectMember(patch, "overrides", file, path)) {
        for (auto& [childPath, childPatch] : ov->items()) {
            std::string opath = Key(Key(path, "overrides"), childPath);
            CheckKeys(childPatch, kNodeKeys, file, opath, "node");
            // Walk the expanded tree by child names.
            Json* target = &base;
            size_t start = 0;
            while (start <= childPath.size()) {
                size_t slash = childPath.find('/', start);
                std::string part = childPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                start = slash == std::string::npos ? childPath.size() + 1 : slash + 1;
                if (part.empty()) continue;
                Json* next = nullptr;
                if (target->contains("children"))
                    for (auto& ch : (*target)["children"])
                        if (NodeName(ch) == part) {
                            next = &ch;
                            break;
                        }
                if (!next) throw LoadError(file, opath, "no child '" + part + "' to override");
                target = next;
            }
            // The override is a patch in its own right and may carry components, children and
            // further overrides, whose paths start at the child.
            ApplyPatch(*target, childPatch, file, opath);
        }
    }
}

// The template files being expanded on this thread, outermost first: one that includes itself is
// named as such instead of being expanded until the nesting limit.
thread_local std::vector<std::string> tIncluding;

Json Expand(const Json& node, const std::string& file, const std::string& path) {
    CheckKeys(node, kNodeKeys, file, path, "node");
    Json base;
    if (const Json* nestedName = StringMember(node, "template", file, path)) {
        std::string nested = nestedName->get<std::string>();
        std::string tpath = Key(path, "template");
        // Must come before the load below. If a.json includes b.json and b.json names a.json
        // again, a.json is still on the list and the fault is reported at that reference.
        if (std::find(tIncluding.begin(), tIncluding.end(), nested) != tIncluding.end())
            throw LoadError(file, tpath, "template '" + nested + "' includes itself");
        // Expanded once per process through the resource store, then copied for each reference.
        std::shared_ptr<const Template> t;
        try {
            t = Resources::Load<Template>(nested).shared();
        } catch (const LoadError& e) {
            // A fault inside the nested template names its own file and place.
            if (e.file() != nested || !e.path().empty()) throw;
            throw LoadError(file, tpath, std::string("nested template failed: ") + e.what());
        }
        base = t->root();
        // Set on the copy before the node's own patch is applied; ApplyPatch does not touch this
        // key.
        base["$scope"] = true;  // references inside it are relative to its own root
    } else {
        // A plain node starts from its own simple values and two empty arrays. Its components,
        // children and overrides then go through ApplyPatch as if they were a patch, so they get
        // the same checks, merging and expansion as those of a template reference.
        CheckNodeValues(node, file, path);
        base = Json::object();
        for (auto& [k, v] : node.items())
            if (k != "children" && k != "overrides" && k != "components" && k != kGeneratedBy) base[k] = v;
        base["components"] = Json::array();
        base["children"] = Json::array();
        Json patch = Json::object();
        if (node.contains("components")) patch["components"] = node["components"];
        if (node.contains("children")) patch["children"] = node["children"];
        if (node.contains("overrides")) patch["overrides"] = node["overrides"];
        ApplyPatch(base, patch, file, path);
        return base;
    }
    ApplyPatch(base, node, file, path);
    return base;
}

glm::vec3 ReadVec3(const Json& j, const std::string& file, const std::string& path) {
    if (!j.is_array() || j.size() != 3) throw LoadError(file, path, "wrong type, expected 3 numbers");
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) throw LoadError(file, path, "wrong type, expected 3 numbers");
        double x = j[i].get<double>();
        // A JSON number is read as a double, so 1e39 is finite here yet beyond the largest float,
        // about 3.4e38. It is refused before the cast, and the error names the element.
        if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max())
            throw LoadError(file, Index(path, i), "out of range");
        out[i] = static_cast<float>(x);
    }
    return out;
}

SceneObject* Build(const Json& node, const std::string& file, const std::string& path, Transform* parent,
                   SerialContext& ctx, std::vector<SceneObject*>& built) {
    // Checked again because not every tree comes through Expand: clones arrive straight from
    // SaveNode.
    CheckNodeValues(node, file, path);
    auto owned = std::make_unique<SceneObject>(NodeName(node));
    SceneObject* obj = ActiveScene().Adopt(std::move(owned));
    // Recorded before anything below can throw, so that InstantiateNode can find the tree to
    // discard. Parents are recorded before their children, which makes the first entry the root.
    built.push_back(obj);
    if (parent) obj->transform().SetParent(parent, false);
    if (const Json* tag = StringMember(node, "tag", file, path)) obj->SetTag(tag->get<std::string>());
    if (auto it = node.find("layer"); it != node.end()) {
        const Json& l = *it;
        // Stays negative when no case below yields a layer, which the check after them turns into
        // a load error. The range is tested as long long, since narrowing first could make
        // 4294967297 look like layer 1.
        int layer = -1;
        if (l.is_string())
            layer = Layers::NameToLayer(l.get<std::string>());
        else if (l.is_number_integer() && l.get<long long>() >= 0 && l.get<long long>() < Layers::kCount)
            layer = static_cast<int>(l.get<long long>());
        if (layer < 0) throw LoadError(file, Key(path, "layer"), "unknown layer '" + l.dump() + "'");
        obj->SetLayer(layer);
    }
    if (const Json* active = BoolMember(node, "active", file, path)) obj->SetActive(active->get<bool>());
    if (const Json* keep = BoolMember(node, "dontDestroyOnLoad", file, path)) obj->SetDontDestroyOnLoad(keep->get<bool>());
    if (node.contains("position")) obj->transform().SetLocalPosition(ReadVec3(node["position"], file, Key(path, "position")));
    if (node.contains("rotation"))
        obj->transform().SetLocalEulerAngles(ReadVec3(node["rotation"], file, Key(path, "rotation")));
    if (node.contains("scale")) obj->transform().SetLocalScale(ReadVec3(node["scale"], file, Key(path, "scale")));

    // ctx.root is the object that relative references start from. It changes at the first object
    // and at each "$scope" node, and is put back at the end, so siblings built after a nested
    // template use the outer root again. ctx.outermost is set once and kept.
    SceneObject* savedScope = ctx.root;
    if (!ctx.root || node.value("$scope", false)) ctx.root = obj;
    if (!ctx.outermost) ctx.outermost = obj;

    if (const Json* comps = ArrayMember(node, "components", file, path)) {
        for (size_t i = 0; i < comps->size(); ++i) {
            const Json& c = (*comps)[i];
            std::string cpath = Index(Key(path, "components"), i);
            CheckKeys(c, kComponentKeys, file, cpath, "component");
            const std::string& type = ComponentType(c, file, cpath);
            Component* comp = obj->AddComponent(type);
            if (!comp) throw LoadError(file, Key(cpath, "type"), "unknown component type '" + type + "'");
            if (const Json* enabled = BoolMember(c, "enabled", file, cpath)) comp->SetEnabled(enabled->get<bool>());
            const Json* given = ObjectMember(c, "fields", file, cpath);
            // A component without "fields" is still visited, with an empty object. The copy is
            // needed because node is const and the visitor is also used for writing.
            Json fields = given ? *given : Json::object();
            FieldVisitor v(FieldVisitor::Mode::Load, fields, ctx, cpath + "(" + type + ").fields");
            comp->Fields(v);
            v.CheckUnknown();
        }
    }
    // Children come after this object's own components and share ctx and built, so the whole tree
    // is one unit for fix-ups and clean-up.
    if (const Json* kids = ArrayMember(node, "children", file, path)) {
        for (size_t i = 0; i < kids->size(); ++i)
            Build((*kids)[i], file, Index(Key(path, "children"), i), &obj->transform(), ctx, built);
    }
    ctx.root = savedScope;
    return obj;
}

// Builds and activates; on a load error removes what was built and logs it.
SceneObject* BuildAndActivate(const Json& node, const std::string& file, Transform* parent) {
    try {
        // InstantiateNode has already discarded a tree that failed to build, so the handler only
        // has to log.
        SceneObject* obj = InstantiateNode(node, file, parent);
        ActiveScene().Activate(obj);
        return obj;
    } catch (const LoadError& e) {
        Resources::LogLoadError(e);
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<Template> Template::LoadAsset(const std::string& path) {
    // Nested templates load through here again: a cycle shows as nesting without end.
    thread_local int nesting = 0;
    struct Nest {
        Nest() { ++nesting; }
        ~Nest() { --nesting; }
    } nest;
    // The count includes this call: 16 loads inside one another pass and the 17th throws. The
    // throw still runs the destructor of nest, so the count is right for the next load.
    if (nesting > kMaxNesting) throw LoadError(path, "", "templates nested too deep (a cycle?)");
    return FromJson(Resources::ReadJson(path), path);
}

std::shared_ptr<Template> Template::FromJson(const nlohmann::json& node, const std::string& file) {
    auto t = std::make_shared<Template>();
    t->file_ = file;
    t->root_ = Resources::AsLoadError(file, [&] {
        // Pushed before Expand, which looks for nested names in this list. The guard pops it on an
        // exception as well; a name left behind would make later references to that template fail
        // as including itself.
        tIncluding.push_back(file);
        struct Pop {
            ~Pop() { tIncluding.pop_back(); }
        } pop;
        return std::make_shared<const nlohmann::json>(Expand(node, file, ""));
    });
    return t;
}

// Returns a tree that is built but not active. The caller must then pass it to Activate or
// Discard.
SceneObject* InstantiateNode(const nlohmann::json& node, const std::string& file, Transform* parent) {
    SerialContext ctx{file};
    // Declared outside the try block because the handler needs it.
    std::vector<SceneObject*> built;
    try {
        return Resources::AsLoadError(file, [&] {
            SceneObject* root = Build(node, file, "", parent, ctx, built);
            // Waits until the whole tree exists, so a fix-up can reach an object built after the
            // one that needs it.
            ctx.RunFixups();
            return root;
        });
    } catch (const LoadError&) {
        // Nothing of a bad tree stays in the scene; no hooks have run on it.
        if (!built.empty()) ActiveScene().Discard(built.front());
        throw;
    }
}

// A trial build in the active scene, discarded without activation. A fault leaves as LoadError,
// but component constructors and their Fields methods do run.
void CheckBuilds(const Template& t) {
    SceneObject* root = InstantiateNode(t.root(), t.file(), nullptr);
    if (root) ActiveScene().Discard(root);
}

SceneObject* Instantiate(const Template& t, Transform* parent) {
    return BuildAndActivate(t.root(), t.file(), parent);
}

SceneObject* Instantiate(const Asset<Template>& t, Transform* parent) {
    if (!t) {
        Log::Error("Instantiate: empty template");
        return nullptr;
    }
    return Instantiate(*t, parent);
}

SceneObject* Instantiate(const Asset<Template>& t, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    if (!t) {
        Log::Error("Instantiate: empty template");
        return nullptr;
    }
    // A full copy, because the template's tree is shared by its other users and must not change.
    Json node = t->root();
    node["position"] = {position.x, position.y, position.z};
    // glm gives radians while node rotations are in degrees: a quarter turn about x becomes about
    // {90, 0, 0}. A NaN in the arguments is refused later by ReadVec3, so the call logs an error
    // and returns nullptr.
    glm::vec3 e = glm::degrees(glm::eulerAngles(rotation));
    node["rotation"] = {e.x, e.y, e.z};
    // Built without a parent, so the given position is a world position. Activation happens in
    // this call, so creation hooks run before the object has its parent, unlike in the overload
    // without a position.
    SceneObject* obj = BuildAndActivate(node, t->file(), nullptr);
    // Placed in world space, then parented.
    if (obj && parent) obj->transform().SetParent(parent, true);
    return obj;
}

// Writes the form that Build reads. The dontDestroyOnLoad flag is not written, so a clone starts
// without it.
nlohmann::json SaveNode(SceneObject* root) {
    SerialContext ctx{"clone of " + root->name()};
    ctx.root = root;
    // A std::function rather than a plain lambda, because the body calls itself for each child.
    std::function<Json(SceneObject*)> save = [&](SceneObject* o) {
        Json n = Json::object();
        n["name"] = o->name();
        n["tag"] = o->tag();
        n["layer"] = o->layer();
        n["active"] = o->activeSelf();
        auto p = o->transform().localPosition();
        auto e = o->transform().localEulerAngles();
        auto s = o->transform().localScale();
        n["position"] = {p.x, p.y, p.z};
        n["rotation"] = {e.x, e.y, e.z};
        n["scale"] = {s.x, s.y, s.z};
        n["components"] = Json::array();
        for (auto& c : o->components()) {
            Json fields = Json::object();
            FieldVisitor v(FieldVisitor::Mode::Save, fields, ctx, "");
            // The same Fields method serves loading and saving, so state a component does not list
            // there is not carried into a clone. It has to run before the next line, which copies
            // the filled object.
            c->Fields(v);
            n["components"].push_back({{"type", c->TypeName()}, {"enabled", c->enabled()}, {"fields", fields}});
        }
        n["children"] = Json::array();
        for (auto* child : o->transform().children()) n["children"].push_back(save(child->gameObject()));
        return n;
    };
    return save(root);
}

SceneObject* Instantiate(SceneObject* original, Transform* parent) {
    if (!original) return nullptr;
    // The original's local transform is kept but its parent is not: an object at local (1, 0, 0)
    // cloned with a null parent ends up at (1, 0, 0) in the world.
    return BuildAndActivate(SaveNode(original), "clone of " + original->name(), parent);
}

SceneObject* Instantiate(SceneObject* original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    if (!original) return nullptr;
    // The node belongs to this call alone, so its position and rotation can be overwritten
    // directly. Placing and parenting then follow the template overload with a position.
    Json node = SaveNode(original);
    node["position"] = {position.x, position.y, position.z};
    glm::vec3 e = glm::degrees(glm::eulerAngles(rotation));
    node["rotation"] = {e.x, e.y, e.z};
    SceneObject* obj = BuildAndActivate(node, "clone of " + original->name(), nullptr);
    if (obj && parent) obj->transform().SetParent(parent, true);
    return obj;
}

SceneObject* CreateObject(const std::string& name, Transform* parent) {
    SceneObject* obj = ActiveScene().Adopt(std::make_unique<SceneObject>(name));
    // Parented before activation, so the object is activated in its final place in the hierarchy.
    if (parent) obj->transform().SetParent(parent, false);
    ActiveScene().Activate(obj);
    return obj;
}

// Only marks the object, so the pointer stays usable until the scene removes it at the end of the
// frame. A null object, or one without a scene, is ignored.
void Destroy(SceneObject* obj) {
    if (obj && obj->scene()) obj->scene()->MarkDestroy(obj);
}

void Destroy(Component* c) {
    // A component not attached to an object in a scene is ignored too.
    if (c && c->gameObject() && c->gameObject()->scene()) c->gameObject()->scene()->MarkDestroy(c);
}

}  // namespace platform
