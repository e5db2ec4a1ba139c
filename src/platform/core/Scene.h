#pragma once
// The scene: owns its objects, runs their hooks and routines in frame order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace platform {

class Scene {
public:
    Scene();
    ~Scene();

    const std::string& name() const { return name_; }

    // Takes ownership of a new root object (hooks are not run here: see Activate).
    SceneObject* Adopt(std::unique_ptr<SceneObject> obj);
    // Runs the creation and enabled hooks of a freshly built tree.
    void Activate(SceneObject* root);
    // Deletes a tree that was built but never activated (a template that failed to load).
    void Discard(SceneObject* root);

    // Finding. Name and tag look-ups see active objects only.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Visible(c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Visible(c, includeInactive)) out.push_back(t);
        return out;
    }
    std::vector<SceneObject*> RootObjects() const;
    size_t ObjectCount() const { return objects_.size(); }

    // Frame phases, called by the engine.
    void FixedUpdate();
    void ResumePhysicsRoutines();
    void StartNewComponents();
    void Update();
    void RunRoutines();
    void LateUpdate();
    void RunEndOfFrameRoutines();
    void FlushDestroyed();
    // Ends every object not marked to survive loads and every routine.
    void Unload();

    // Routines.
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, RoutineId id);
    void StopRoutines(Component* owner);
    size_t RoutineCount() const { return routines_.size(); }

    // Object bookkeeping used by SceneObject/Component.
    void RegisterComponent(Component* c);
    void MarkDestroy(SceneObject* obj);
    void MarkDestroy(Component* c);
    void OnActiveChanged(SceneObject* obj);
    void EnableChanged(Component* c);

private:
    friend class Engine;
    struct ScheduledRoutine {
        long id;
        Component* owner;
        std::weak_ptr<int> ownerToken;
        Routine::Handle handle;
        bool stopped = false;
    };
    static bool Visible(const Component* c, bool includeInactive);
    void Refresh(SceneObject* obj, bool parentActive);
    void RefreshComponent(Component* c, bool objectActive);
    void ResumeMatching(WaitKind phase);
    bool Advance(Routine::Handle h, WaitKind phase);  // true when h finished
    void DestroyNow(SceneObject* obj);
    void DestroyComponentNow(Component* c);
    void CompactRoutines();

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // every object, roots and children alike
    std::vector<Component*> components_;                  // registration order
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    std::vector<std::unique_ptr<ScheduledRoutine>> routines_;
    long nextRoutineId_ = 0;
    bool componentsDirty_ = false;
};

}  // namespace platform
