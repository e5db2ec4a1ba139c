#include "platform/core/Fields.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace platform {

void SerialContext::RunFixups() {
    // Fixups may not add fixups, but be safe about it.
    for (size_t i = 0; i < fixups.size(); ++i) fixups[i]();
    fixups.clear();
}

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

bool FieldRange::Refuses(const Component* c, const char* field, double value) const {
    if (Contains(value)) return false;
    Log::Error(fmt::format("{} on '{}': {} must be {}, got {}", c ? c->TypeName() : "?",
                           c && c->gameObject() ? c->gameObject()->name() : "?", field, Describe(), value));
    return true;
}

void FieldVisitor::CheckUnknown() const {
    if (mode_ != Mode::Load || !node_.is_object()) return;
    for (auto& [key, value] : node_.items()) {
        if (path_.empty() && key == kGeneratedBy && value.is_string()) continue;  // a generated file's marker
        if (!seen_.contains(key)) throw LoadError(ctx_.file, Join(path_, key), "unknown field '" + key + "'");
    }
}

void FieldVisitor::KeepUnknown(Json& rest) {
    if (mode_ == Mode::Save) {
        if (rest.is_object())
            for (auto& [key, value] : rest.items())
                if (!node_.contains(key)) node_[key] = value;
        return;
    }
    rest = Json::object();
    if (!node_.is_object()) return;
    for (auto& [key, value] : node_.items())
        if (seen_.insert(key).second) rest[key] = value;
}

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

SceneObject* FieldVisitor::ResolveId(int id) {
    Object* o = Object::FindByInstanceId(id);
    if (auto* obj = dynamic_cast<SceneObject*>(o)) return obj;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
}

std::string PathFromRoot(const SceneObject* root, const SceneObject* obj) {
    std::string path;
    const Transform* t = &obj->transform();
    while (t && t != &root->transform()) {
        path = "#" + std::to_string(t->GetSiblingIndex()) + (path.empty() ? "" : "/" + path);
        t = t->parent();
    }
    return t ? path : "!";
}

Json FieldVisitor::SaveObjectRef(SceneObject* obj) {
    if (ctx_.root) {
        std::string path = PathFromRoot(ctx_.root, obj);
        if (path != "!") return Json{{"ref", path}};
    }
    return Json{{"id", obj->GetInstanceID()}};
}

}  // namespace platform
