#include "platform/core/Template.h"

#include <set>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace platform {
namespace {

const std::set<std::string> kNodeKeys = {"name",  "tag",        "layer",    "active",    "position",
                                         "rotation", "scale",   "components", "children", "template",
                                         "overrides", "$scope", "dontDestroyOnLoad"};
const std::set<std::string> kComponentKeys = {"type", "enabled", "fields"};
constexpr int kMaxNesting = 16;

void CheckKeys(const Json& node, const std::set<std::string>& allowed, const std::string& file,
               const std::string& path, const char* what) {
    if (!node.is_object()) throw LoadError(file, path, std::string("a ") + what + " must be an object");
    for (auto& [k, v] : node.items()) {
        // A generated file names the script that wrote it at its root.
        if (path.empty() && k == kGeneratedBy && v.is_string()) continue;
        if (!allowed.contains(k)) throw LoadError(file, path.empty() ? k : path + "." + k, std::string("unknown ") + what + " key '" + k + "'");
    }
}

Json Expand(const Json& node, const std::string& file, const std::string& path);

// Applies the keys of `patch` onto `base` (an expanded node).
void ApplyPatch(Json& base, const Json& patch, const std::string& file, const std::string& path) {
    for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale", "dontDestroyOnLoad"})
        if (patch.contains(key)) base[key] = patch[key];
    if (patch.contains("components")) {
        const Json& comps = patch["components"];
        if (!comps.is_array()) throw LoadError(file, path + ".components", "expected an array");
        if (!base.contains("components")) base["components"] = Json::array();
        for (size_t i = 0; i < comps.size(); ++i) {
            const Json& c = comps[i];
            std::string cpath = path + ".components[" + std::to_string(i) + "]";
            CheckKeys(c, kComponentKeys, file, cpath, "component");
            if (!c.contains("type") || !c["type"].is_string()) throw LoadError(file, cpath + ".type", "missing component type");
            Json* match = nullptr;
            for (auto& existing : base["components"])
                if (existing.value("type", "") == c["type"]) {
                    match = &existing;
                    break;
                }
            if (!match) {
                base["components"].push_back(c);
                continue;
            }
            if (c.contains("enabled")) (*match)["enabled"] = c["enabled"];
            if (c.contains("fields")) {
                if (!c["fields"].is_object()) throw LoadError(file, cpath + ".fields", "expected an object");
                for (auto& [k, v] : c["fields"].items()) (*match)["fields"][k] = v;
            }
        }
    }
    if (patch.contains("children")) {
        const Json& kids = patch["children"];
        if (!kids.is_array()) throw LoadError(file, path + ".children", "expected an array");
        if (!base.contains("children")) base["children"] = Json::array();
        for (size_t i = 0; i < kids.size(); ++i)
            base["children"].push_back(Expand(kids[i], file, path + ".children[" + std::to_string(i) + "]"));
    }
    if (patch.contains("overrides")) {
        const Json& ov = patch["overrides"];
        if (!ov.is_object()) throw LoadError(file, path + ".overrides", "expected an object");
        for (auto& [childPath, childPatch] : ov.items()) {
            std::string opath = path + ".overrides." + childPath;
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
                        if (ch.value("name", "") == part) {
                            next = &ch;
                            break;
                        }
                if (!next) throw LoadError(file, opath, "no child '" + part + "' to override");
                target = next;
            }
            ApplyPatch(*target, childPatch, file, opath);
        }
    }
}

Json Expand(const Json& node, const std::string& file, const std::string& path) {
    CheckKeys(node, kNodeKeys, file, path, "node");
    Json base;
    if (node.contains("template")) {
        if (!node["template"].is_string()) throw LoadError(file, path + ".template", "expected a template path");
        std::string nested = node["template"].get<std::string>();
        // Expanded once per process through the resource store, then copied for each reference.
        std::shared_ptr<const Template> t;
        try {
            t = Resources::Load<Template>(nested).shared();
        } catch (const LoadError& e) {
            // A fault inside the nested template names its own file and place.
            if (e.file() != nested || !e.path().empty()) throw;
            throw LoadError(file, path + ".template", std::string("nested template failed: ") + e.what());
        }
        base = t->root();
        base["$scope"] = true;  // references inside it are relative to its own root
    } else {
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
    for (auto& x : j)
        if (!x.is_number()) throw LoadError(file, path, "wrong type, expected 3 numbers");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

SceneObject* Build(const Json& node, const std::string& file, const std::string& path, Transform* parent,
                   SerialContext& ctx, std::vector<SceneObject*>& built) {
    auto owned = std::make_unique<SceneObject>(node.value("name", std::string("Object")));
    SceneObject* obj = ActiveScene().Adopt(std::move(owned));
    built.push_back(obj);
    if (parent) obj->transform().SetParent(parent, false);
    if (node.contains("tag")) {
        if (!node["tag"].is_string()) throw LoadError(file, path + ".tag", "wrong type, expected a string");
        obj->SetTag(node["tag"].get<std::string>());
    }
    if (node.contains("layer")) {
        const Json& l = node["layer"];
        int layer = l.is_number_integer() ? l.get<int>() : l.is_string() ? Layers::NameToLayer(l.get<std::string>()) : -2;
        if (layer == -2) throw LoadError(file, path + ".layer", "wrong type, expected a layer name");
        if (layer < 0 || layer >= Layers::kCount) throw LoadError(file, path + ".layer", "unknown layer '" + l.dump() + "'");
        obj->SetLayer(layer);
    }
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) throw LoadError(file, path + ".active", "wrong type, expected a bool");
        obj->SetActive(node["active"].get<bool>());
    }
    if (node.contains("dontDestroyOnLoad")) obj->SetDontDestroyOnLoad(node["dontDestroyOnLoad"].get<bool>());
    if (node.contains("position")) obj->transform().SetLocalPosition(ReadVec3(node["position"], file, path + ".position"));
    if (node.contains("rotation"))
        obj->transform().SetLocalEulerAngles(ReadVec3(node["rotation"], file, path + ".rotation"));
    if (node.contains("scale")) obj->transform().SetLocalScale(ReadVec3(node["scale"], file, path + ".scale"));

    SceneObject* savedScope = ctx.root;
    if (!ctx.root || node.value("$scope", false)) ctx.root = obj;
    if (!ctx.outermost) ctx.outermost = obj;

    if (node.contains("components")) {
        const Json& comps = node["components"];
        for (size_t i = 0; i < comps.size(); ++i) {
            const Json& c = comps[i];
            std::string type = c.value("type", "");
            std::string cpath = path + (path.empty() ? "" : ".") + "components[" + std::to_string(i) + "]";
            Component* comp = obj->AddComponent(type);
            if (!comp) throw LoadError(file, cpath + ".type", "unknown component type '" + type + "'");
            if (c.contains("enabled")) comp->SetEnabled(c["enabled"].get<bool>());
            Json fields = c.value("fields", Json::object());
            if (!fields.is_object()) throw LoadError(file, cpath + ".fields", "expected an object");
            FieldVisitor v(FieldVisitor::Mode::Load, fields, ctx, cpath + "(" + type + ").fields");
            comp->Fields(v);
            v.CheckUnknown();
        }
    }
    if (node.contains("children")) {
        const Json& kids = node["children"];
        for (size_t i = 0; i < kids.size(); ++i)
            Build(kids[i], file, path + (path.empty() ? "" : ".") + "children[" + std::to_string(i) + "]",
                  &obj->transform(), ctx, built);
    }
    ctx.root = savedScope;
    return obj;
}

// Builds and activates; on a load error removes what was built and logs it.
SceneObject* BuildAndActivate(const Json& node, const std::string& file, Transform* parent) {
    try {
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
    if (nesting > kMaxNesting) throw LoadError(path, "", "templates nested too deep (a cycle?)");
    return FromJson(Resources::ReadJson(path), path);
}

std::shared_ptr<Template> Template::FromJson(const nlohmann::json& node, const std::string& file) {
    auto t = std::make_shared<Template>();
    t->file_ = file;
    t->root_ = Expand(node, file, "");
    return t;
}

SceneObject* InstantiateNode(const nlohmann::json& node, const std::string& file, Transform* parent) {
    SerialContext ctx{file};
    std::vector<SceneObject*> built;
    try {
        SceneObject* root = Build(node, file, "", parent, ctx, built);
        ctx.RunFixups();
        return root;
    } catch (const LoadError&) {
        // Nothing of a bad tree stays in the scene; no hooks have run on it.
        if (!built.empty()) ActiveScene().Discard(built.front());
        throw;
    }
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
    Json node = t->root();
    node["position"] = {position.x, position.y, position.z};
    glm::vec3 e = glm::degrees(glm::eulerAngles(rotation));
    node["rotation"] = {e.x, e.y, e.z};
    SceneObject* obj = BuildAndActivate(node, t->file(), nullptr);
    // Placed in world space, then parented.
    if (obj && parent) obj->transform().SetParent(parent, true);
    return obj;
}

nlohmann::json SaveNode(SceneObject* root) {
    SerialContext ctx{"clone of " + root->name()};
    ctx.root = root;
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
    return BuildAndActivate(SaveNode(original), "clone of " + original->name(), parent);
}

SceneObject* Instantiate(SceneObject* original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    if (!original) return nullptr;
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
    if (parent) obj->transform().SetParent(parent, false);
    ActiveScene().Activate(obj);
    return obj;
}

void Destroy(SceneObject* obj) {
    if (obj && obj->scene()) obj->scene()->MarkDestroy(obj);
}

void Destroy(Component* c) {
    if (c && c->gameObject() && c->gameObject()->scene()) c->gameObject()->scene()->MarkDestroy(c);
}

}  // namespace platform
