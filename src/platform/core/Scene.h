#pragma once
// The scene: owns its objects, runs their hooks and routines in frame order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/CachedCast.h"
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
        for (auto* c : ComponentsOfType<T>())
            if (Visible(c, includeInactive)) return CachedCast<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* c : ComponentsOfType<T>())
            if (Visible(c, includeInactive)) out.push_back(CachedCast<T>(c));
        return out;
    }
    // Every registered component that is a T, in registration order, destroyed ones included until
    // the end of their frame (callers filter with Visible-like checks). The list is kept up to date
    // as components come and go, so walking it costs no cast; it may grow while hooks run.
    template <class T>
    const std::vector<Component*>& ComponentsOfType() const {
        return ListOfType(TypeIndex<T>(), [](Component* c) { return CachedCast<T>(c) != nullptr; });
    }
    // Changes whenever a component is added, removed, enabled or disabled, or an object changes its
    // active state or tag: caches of "which components count" compare it (Camera::main()).
    std::uint64_t stateVersion() const { return stateVersion_; }
    void NoteStateChanged();
    // Not destroyed (and active in the hierarchy unless includeInactive): what the finds return.
    static bool Visible(const Component* c, bool includeInactive);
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
    void Refresh(SceneObject* obj, bool parentActive);
    void RefreshComponent(Component* c, bool objectActive);
    void ResumeMatching(WaitKind phase);
    bool Advance(Routine::Handle h, WaitKind phase);  // true when h finished
    void DestroyNow(SceneObject* obj);
    void DestroyComponentNow(Component* c);
    void CompactRoutines();
    static void DestroyChain(Routine::Handle h);

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // every object, roots and children alike
    std::vector<Component*> components_;                  // registration order
    // Those whose class has the frame hook, in registration order.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    // Per-type lists (index: TypeIndex<T>()), made on first use.
    using TypeTest = bool (*)(Component*);
    const std::vector<Component*>& ListOfType(int type, TypeTest test) const;
    // The type lists a class of component belongs to, worked out once per class.
    struct ClassLists {
        std::vector<int> types;
        size_t typesChecked = 0;  // type lists that existed when `types` was last brought up to date
    };
    ClassLists& ListsOf(Component* c) const;
    mutable std::vector<std::unique_ptr<std::vector<Component*>>> byType_;
    mutable std::vector<TypeTest> typeTests_;  // index: type; null where no list exists yet
    mutable std::vector<int> madeTypes_;       // types with a list, in the order they were made
    mutable std::unordered_map<const std::type_info*, ClassLists> classLists_;
    std::uint64_t stateVersion_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> starting_;  // the start list being run
    std::vector<SceneObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    std::vector<std::unique_ptr<ScheduledRoutine>> routines_;
    long nextRoutineId_ = 0;
    bool componentsDirty_ = false;
};

}  // namespace platform
