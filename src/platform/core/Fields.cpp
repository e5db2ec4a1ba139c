/*
 * Moves field values between JSON nodes and C++ variables, checks numbers against ranges and
 * resolves references between objects. On load, LoadSlot finds a member and notes its name in
 * seen_, a LoadValue overload converts it, and CheckUnknown or KeepUnknown then deals with the
 * names left over, so both belong after the fields. References given as paths are only queued in
 * the SerialContext; RunFixups resolves them once the tree stands, and the target fields must not
 * have moved by then. Saving fills the node directly and needs no second pass.
 */
#include "platform/core/Fields.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace platform {

void SerialContext::RunFixups() {
    // Fixups may not add fixups, but be safe about it.
    for (size_t i = 0; i < fixups.size(); ++i) fixups[i]();
    // Reached only if no fixup threw; a LoadError leaves the list filled.
    fixups.clear();
}

// Both bounds are inclusive: Between(0, 2) takes 0 and 2. Infinity is settled before the
// comparison because the default max is itself infinite and would let it through.
bool FieldRange::Contains(double v) const {
    if (std::isnan(v)) return false;
    if (std::isinf(v)) return infinity.has_value();
    return v >= min && v <= max;
}

double FieldRange::Accepted(double v) const {
    return std::isinf(v) && infinity ? *infinity : v;
}

std::string FieldRange::Describe() const {
    bool low = std::isfinite(min), high = std::isfinite(max);
    if (low && high) return fmt::format("a number from {} to {}", min, max);
    if (low) return fmt::format("a number >= {}", min);
    if (high) return fmt::format("a number <= {}", max);
    return infinity ? "a number" : "a finite number";
}

// Changes nothing itself: on true the setter must return without storing. An infinity that passes
// is not replaced here; that takes Accepted. A null component or owner prints as "?".
bool FieldRange::Refuses(const Component* c, const char* field, double value) const {
    if (Contains(value)) return false;
    Log::Error(fmt::format("{} on '{}': {} must be {}, got {}", c ? c->TypeName() : "?",
                           c && c->gameObject() ? c->gameObject()->name() : "?", field, Describe(), value));
    return true;
}

// Covers this node's own keys; nested structs are checked by the visitor LoadStruct makes for
// them. The marker is let through only where the path is empty, so deeper down it counts as
// unknown.
void FieldVisitor::CheckUnknown() const {
    if (mode_ != Mode::Load || !node_.is_object()) return;
    for (auto& [key, value] : node_.items()) {
        if (path_.empty() && key == kGeneratedBy && value.is_string()) continue;  // a generated file's marker
        if (!seen_.contains(key)) throw LoadError(ctx_.file, Join(path_, key), "unknown field '" + key + "'");
    }
}

void FieldVisitor::KeepUnknown(Json& rest) {
    if (mode_ == Mode::Save) {
        // Fields already saved win, so a kept member can't overwrite a declared one.
        if (rest.is_object())
            for (auto& [key, value] : rest.items())
                if (!node_.contains(key)) node_[key] = value;
        return;
    }
    rest = Json::object();
    if (!node_.is_object()) return;
    // The insert succeeds just for names no field asked for, and marks them seen, so a later
    // CheckUnknown accepts them.
    for (auto& [key, value] : node_.items())
        if (seen_.insert(key).second) rest[key] = value;
}

// Static because fixups call it when the visitor that queued them may be gone. "#1" starts at
// scope, the root in force when the reference was read; "/#1" starts at the outermost object.
SceneObject* FieldVisitor::ResolvePathIn(SerialContext& ctx, SceneObject* scope, const std::string& path,
                                         const std::string& p) {
    SceneObject* base = scope;
    std::string rest = path;
    if (!rest.empty() && rest[0] == '/') {
        base = ctx.outermost ? ctx.outermost : scope;
        rest = rest.substr(1);
    }
    if (!base) throw LoadError(ctx.file, p, "reference '" + path + "' outside of an object tree");
    Transform* t = base->transform().Find(rest);
    if (!t) throw LoadError(ctx.file, p, "dangling reference '" + path + "'");
    return t->gameObject();
}

// A component's id yields its owner, from which Assign picks the component again. An id that finds
// neither kind gives nullptr, and Assign then leaves the reference empty.
SceneObject* FieldVisitor::ResolveId(int id) {
    Object* o = Object::FindByInstanceId(id);
    if (auto* obj = dynamic_cast<SceneObject*>(o)) return obj;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
}

// Climbs from obj, putting each index in front: for the third child of root's first child, "#2"
// becomes "#0/#2". Running out of parents means obj is outside root. The indices hold only while
// sibling order stays the same.
std::string PathFromRoot(const SceneObject* root, const SceneObject* obj) {
    std::string path;
    const Transform* t = &obj->transform();
    while (t && t != &root->transform()) {
        path = "#" + std::to_string(t->GetSiblingIndex()) + (path.empty() ? "" : "/" + path);
        t = t->parent();
    }
    return t ? path : "!";
}

void FieldVisitor::SaveObjectRef(Json& out, SceneObject* obj) {
    if (ctx_.root) {
        std::string path = PathFromRoot(ctx_.root, obj);
        // Compared with "!" and not with empty, since an empty path is a valid reference to the
        // root itself.
        if (path != "!") {
            out = Json{{"ref", path}};
            return;
        }
    }
    out = Json{{"id", obj->GetInstanceID()}};
}

// ---- the document questions the header's templates ask ----

FieldVisitor::Number FieldVisitor::NumberIn(const Json& j) {
    Number n;
    // Unsigned has to be asked first: is_number_integer is true for unsigned numbers too, and
    // reading one above the int64 maximum as signed would change its value.
    if (j.is_number_unsigned()) {
        n.kind = Number::Kind::Unsigned;
        n.u = j.get<std::uint64_t>();
    } else if (j.is_number_integer()) {
        n.kind = Number::Kind::Signed;
        n.i = j.get<std::int64_t>();
    } else if (j.is_number_float()) {
        n.kind = Number::Kind::Float;
        n.d = j.get<double>();
    }
    return n;
}
bool FieldVisitor::IsNull(const Json& j) { return j.is_null(); }
bool FieldVisitor::IsNumber(const Json& j) { return j.is_number(); }
bool FieldVisitor::IsObject(const Json& j) { return j.is_object(); }
bool FieldVisitor::IsArray(const Json& j) { return j.is_array(); }
double FieldVisitor::NumberOf(const Json& j) { return j.get<double>(); }
// size() alone would give 1 for a number and the member count for an object.
size_t FieldVisitor::ArraySize(const Json& j) { return j.is_array() ? j.size() : 0; }
const Json& FieldVisitor::Element(const Json& j, size_t i) { return j[i]; }
const std::string* FieldVisitor::StringIn(const Json& j) { return j.is_string() ? j.get_ptr<const std::string*>() : nullptr; }

// Leaves seen_ untouched, so the range overload can look at a number before deciding how to load
// it.
const Json* FieldVisitor::Member(const char* name) const {
    if (!node_.is_object()) return nullptr;
    auto it = node_.find(name);
    return it == node_.end() ? nullptr : &*it;
}
const Json* FieldVisitor::LoadSlot(const char* name) {
    seen_.insert(name);
    return Member(name);
}
Json& FieldVisitor::SaveSlot(const char* name) { return node_[name]; }
void FieldVisitor::MakeObject(Json& out) { out = Json::object(); }
void FieldVisitor::MakeArray(Json& out) { out = Json::array(); }
// The reference lasts until the next Append to the same array, which may reallocate; fill the
// element first.
Json& FieldVisitor::Append(Json& array) {
    array.push_back(nullptr);
    return array.back();
}

// ---- load ----

void FieldVisitor::LoadValue(const Json& j, bool& v, const std::string& p) {
    Expect(j.is_boolean(), p, "a bool");
    v = j.get<bool>();
}
void FieldVisitor::LoadValue(const Json& j, std::string& v, const std::string& p) {
    Expect(j.is_string(), p, "a string");
    v = j.get<std::string>();
}
// Writes through a pointer to the first component, so the target's floats must lie side by side. A
// bad element throws with the earlier ones already written.
void FieldVisitor::LoadFloats(const Json& j, float* out, int n, const std::string& p) {
    Expect(j.is_array() && j.size() == static_cast<size_t>(n), p, (std::to_string(n) + " numbers").c_str());
    for (int i = 0; i < n; ++i) {
        Expect(j[i].is_number(), JsonPath::Index(p, i), "a number");
        out[i] = FiniteIn<float>(j[i], JsonPath::Index(p, i));
    }
}
void FieldVisitor::LoadValue(const Json& j, glm::vec4& v, const std::string& p) {
    // Colours may be given as three numbers (opaque).
    if (j.is_array() && j.size() == 3) {
        LoadFloats(j, &v.x, 3, p);
        v.w = 1.0f;
    } else {
        LoadFloats(j, &v.x, 4, p);
    }
}
void FieldVisitor::LoadValue(const Json& j, glm::quat& v, const std::string& p) {
    // Rotations are Euler angles in degrees.
    glm::vec3 e;
    LoadFloats(j, &e.x, 3, p);
    v = glm::quat(glm::radians(e));
}
FieldVisitor::RefText FieldVisitor::ReadRef(const Json& j, const std::string& p) const {
    RefText ref;
    if (j.is_null()) return ref;
    Expect(j.is_object() && (j.contains("ref") || j.contains("id")), p, "a reference {\"ref\": path}");
    // An id wins when both keys are present. The contains checks also guard the lookups below, as
    // operator[] on a const object must not be given a missing key.
    if (j.contains("id")) {
        Expect(j["id"].is_number_integer(), p, "an instance id");
        ref.id = j["id"].get<int>();
        return ref;
    }
    Expect(j["ref"].is_string(), p, "a reference path string");
    ref.path = j["ref"].get<std::string>();
    return ref;
}

// ---- save ----

void FieldVisitor::SaveNull(Json& out) { out = nullptr; }
void FieldVisitor::SaveValue(Json& out, bool v) { out = v; }
void FieldVisitor::SaveSigned(Json& out, std::int64_t v) { out = v; }
void FieldVisitor::SaveUnsigned(Json& out, std::uint64_t v) { out = v; }
void FieldVisitor::SaveFloat(Json& out, double v) { out = v; }
void FieldVisitor::SaveValue(Json& out, const std::string& v) { out = v; }
void FieldVisitor::SaveFloats(Json& out, const float* v, int n) {
    out = Json::array();
    for (int i = 0; i < n; ++i) out.push_back(v[i]);
}

}  // namespace platform
