#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"

namespace platform {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() {
    // Components go first, while the object is still whole.
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void SceneObject::SetTag(std::string t) {
    tag_ = std::move(t);
    if (scene_ && live_) scene_->NoteStateChanged();  // tag look-ups may have cached the old one
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (scene_ && live_) scene_->OnActiveChanged(this);
}

void SceneObject::SetDontDestroyOnLoad(bool keep) {
    // Only roots survive loads; a child is kept with its root.
    dontDestroyOnLoad_ = keep;
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) return nullptr;
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (scene_ && live_) {
        scene_->RegisterComponent(raw);
        scene_->EnableChanged(raw);
    }
}

bool SceneObject::IsDoomed(const Component* c) { return c->destroyPending_; }

}  // namespace platform
