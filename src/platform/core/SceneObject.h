/*
 * Holds the state of one node and answers component look-ups on the node itself, below it or above
 * it. The object owns its components, and the pointers it hands out are borrowed. Look-ups by type
 * skip components already marked for destruction, while components() still shows them. Tag
 * changes, active changes and added components reach the scene only when scene_ is set and live_
 * is true, so a tree can be assembled quietly before it is activated.
 */
#pragma once
// A named node of the scene: tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CachedCast.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class Scene;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = T::WithFrameHooks(std::make_unique<T>(std::forward<A>(args)...));  // T: a Component
        // Taken before the move, because c is empty once Attach has the component.
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a registered component type by name; nullptr when the name is unknown.
    Component* AddComponent(std::string_view typeName);
    // Returns the first match in the order of attachment, so with two components of type T the one
    // added earlier wins.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !IsDoomed(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !IsDoomed(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        // Skipping the whole subtree loses nothing, since a child of an inactive object cannot be
        // active in the hierarchy. Otherwise the search goes depth first, this object before its
        // children.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        // Starts with this object and ignores active flags, so a component on an inactive ancestor
        // is still found.
        for (SceneObject* o = this; o; o = o->transform_.parent() ? o->transform_.parent()->gameObject() : nullptr)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene* scene() const { return scene_; }
    bool IsDestroyed() const { return destroyPending_; }  // Destroy was called; gone at end of frame
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    void SetDontDestroyOnLoad(bool keep);

private:
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    static bool IsDoomed(const Component* c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        // Parents are appended before their children, the same order in which
        // GetComponentInChildren searches.
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* child : transform_.children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
    bool live_ = false;  // hooks run: the tree has been activated in its scene
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // While this is null, setters change only the object's own fields.
    Scene* scene_ = nullptr;
};

}  // namespace platform
