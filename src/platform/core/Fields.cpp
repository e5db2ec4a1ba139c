#include "platform/core/Fields.h"

#include "platform/core/Component.h"

namespace platform {

void SerialContext::RunFixups() {
    // Fixups may not add fixups, but be safe about it.
    for (size_t i = 0; i < fixups.size(); ++i) fixups[i]();
    fixups.clear();
}

void FieldVisitor::CheckUnknown() const {
    if (mode_ != Mode::Load || !node_.is_object()) return;
    for (auto& [key, value] : node_.items())
        if (!seen_.contains(key)) throw LoadError(ctx_.file, Join(path_, key), "unknown field '" + key + "'");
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
