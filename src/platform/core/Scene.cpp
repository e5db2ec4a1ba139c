/*
 * Owns the scene's objects, fires their components' hooks, steps the frame phases and drives
 * routines. Objects enter through Adopt; Activate then registers their components and brings the
 * hooks in line with the active state. Removal takes two steps: MarkDestroy flags and queues, and
 * FlushDestroyed runs the last hooks, clears the raw pointers out of the component lists and frees
 * the memory. Stopped routines are flagged in the same way and freed by CompactRoutines, so hooks
 * can stop or destroy things while a phase is walking the lists.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
// Versions of scene state count up across every scene of the thread, so a cache made for a scene
// that is gone never matches a new scene at the same address.
thread_local std::uint64_t lastStateVersion = 0;

// Lists parents before their children. The result is a snapshot, so callers can run hooks that
// change the hierarchy while walking it.
void CollectTree(SceneObject* obj, std::vector<SceneObject*>& out) {
    out.push_back(obj);
    for (auto* child : obj->transform().children()) CollectTree(child->gameObject(), out);
}
}  // namespace

Scene::Scene() = default;

// Routine frames go first, while the objects their locals may refer to still exist. OnDisable and
// OnDestroy are not called from here.
Scene::~Scene() {
    for (auto& r : routines_) DestroyChain(r->handle);
    routines_.clear();
    // Delete children before parents so no transform points at a freed parent.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) it->reset();
}

SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> obj) {
    SceneObject* raw = obj.get();
    raw->scene_ = this;
    objects_.push_back(std::move(obj));
    return raw;
}

// The whole tree is registered before the first hook runs, so a hook can already find the tree's
// other components by type. A root without a parent is treated as if its parent were active.
void Scene::Activate(SceneObject* root) {
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    for (auto* o : tree) {
        o->live_ = true;
        for (auto& c : o->components_) RegisterComponent(c.get());
    }
    Transform* parent = root->transform().parent();
    Refresh(root, parent ? parent->gameObject()->activeInHierarchy() : true);
}

// Frees a tree without running hooks or clearing the component lists, so it suits a tree that
// Activate has not registered.
void Scene::Discard(SceneObject* root) {
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    std::unordered_set<SceneObject*> dead(tree.begin(), tree.end());
    if (Transform* parent = root->transform().parent()) std::erase(parent->children_, &root->transform());
    root->transform().parent_ = nullptr;
    root->transform().Touch();
    // Empty the slots from the back, then erase them. Erasing directly would free objects in the
    // order they were adopted, parents before later children.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (dead.contains(it->get())) it->reset();
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& p) { return !p; });
}

// The hook bits pick the per-frame lists, so a phase walks just the components that asked for it.
// Type lists that exist already get the component here; one made later finds it in components_.
void Scene::RegisterComponent(Component* c) {
    components_.push_back(c);
    if (c->frameHooks_ & Component::kFixedUpdateHook) fixedUpdaters_.push_back(c);
    if (c->frameHooks_ & Component::kUpdateHook) updaters_.push_back(c);
    if (c->frameHooks_ & Component::kLateUpdateHook) lateUpdaters_.push_back(c);
    for (int type : ListsOf(c).types) byType_[type]->push_back(c);
    NoteStateChanged();
}

void Scene::NoteStateChanged() { stateVersion_ = ++lastStateVersion; }

// The first request for a type tests every registered component; later ones return the kept list,
// which RegisterComponent and FlushDestroyed maintain. Each list is a separate heap object, so a
// returned reference survives byType_ growing. Slots may be null: asking for type 5 first leaves 0
// to 4 empty.
const std::vector<Component*>& Scene::ListOfType(int type, TypeTest test) const {
    const auto index = static_cast<size_t>(type);
    if (index < byType_.size() && byType_[index]) return *byType_[index];
    if (byType_.size() <= index) {
        byType_.resize(index + 1);
        typeTests_.resize(index + 1, nullptr);
    }
    auto list = std::make_unique<std::vector<Component*>>();
    for (Component* c : components_)
        if (test(c)) list->push_back(c);
    byType_[index] = std::move(list);
    typeTests_[index] = test;
    madeTypes_.push_back(type);
    return *byType_[index];
}

// Remembers for each class which of the made types it matches. typesChecked is how far the class
// has got through madeTypes_: with 3 checked and 5 made, the last two are tested. The answer is
// reused for every component of the class, so a type test must depend on the class alone.
Scene::ClassLists& Scene::ListsOf(Component* c) const {
    ClassLists& lists = classLists_[&typeid(*c)];
    while (lists.typesChecked < madeTypes_.size()) {
        const int type = madeTypes_[lists.typesChecked++];
        if (typeTests_[static_cast<size_t>(type)](c)) lists.types.push_back(type);
    }
    return lists;
}

// A component counts as gone when its object is marked, even if it carries no mark itself.
bool Scene::Visible(const Component* c, bool includeInactive) {
    if (c->destroyPending_ || c->owner_->destroyPending_) return false;
    return includeInactive || c->owner_->activeInHierarchy();
}

// Brings the hooks of an object's subtree in line with its active state.
void Scene::Refresh(SceneObject* obj, bool parentActive) {
    // An object that has not been activated is skipped with its subtree, so no hook runs before
    // registration.
    if (!obj->live_) return;
    bool active = parentActive && obj->activeSelf_;
    // Copy: hooks may add components.
    std::vector<Component*> comps;
    for (auto& c : obj->components_) comps.push_back(c.get());
    for (auto* c : comps) RefreshComponent(c, active);
    auto children = obj->transform().children();
    // activeSelf_ is read again because a hook run above may have switched the object off since
    // `active` was worked out.
    for (auto* child : children) Refresh(child->gameObject(), active && obj->activeSelf_);
}

// Compares the wanted state with enableCalled_ and fires OnEnable or OnDisable when they differ,
// so a repeated call with nothing changed fires neither. OnCreate runs once, when the object is
// first active, even if the component is disabled.
void Scene::RefreshComponent(Component* c, bool objectActive) {
    if (c->destroyPending_) return;
    NoteStateChanged();
    // OnCreate may lead to the component's own destruction. The token shows that without reading
    // freed memory.
    auto token = std::weak_ptr<int>(c->LifeToken());
    if (objectActive && !c->created_) {
        c->created_ = true;
        c->OnCreate();
        if (token.expired() || c->destroyPending_) return;
        // OnCreate may have changed the object's state.
        objectActive = c->owner_->activeInHierarchy();
    }
    bool want = objectActive && c->enabled_;
    if (want && !c->enableCalled_) {
        // Set before the hook runs, so a hook that leads back here does not fire it a second time.
        c->enableCalled_ = true;
        if (!c->started_) pendingStart_.push_back(c);
        c->OnEnable();
    } else if (!want && c->enableCalled_) {
        c->enableCalled_ = false;
        // Disabling the component alone leaves its routines running; they stop when the object
        // becomes inactive.
        if (!objectActive) StopRoutines(c);
        c->OnDisable();
    }
}

void Scene::OnActiveChanged(SceneObject* obj) {
    NoteStateChanged();
    Transform* parent = obj->transform().parent();
    Refresh(obj, parent ? parent->gameObject()->activeInHierarchy() : true);
}

void Scene::EnableChanged(Component* c) { RefreshComponent(c, c->owner_->activeInHierarchy()); }

SceneObject* Scene::Find(std::string_view name) const {
    // A path "A/B" finds B under a root named A.
    size_t slash = name.find('/');
    // For "A/B/C", "A" is looked up by name among all objects and "B/C" is passed to its
    // transform. Both the first and the last object must be active.
    if (slash != std::string_view::npos) {
        SceneObject* root = Find(name.substr(0, slash));
        if (!root) return nullptr;
        Transform* t = root->transform().Find(name.substr(slash + 1));
        return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
    }
    for (auto& o : objects_)
        if (o->name() == name && !o->destroyPending_ && o->live_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag() == tag && !o->destroyPending_ && o->live_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->tag() == tag && !o->destroyPending_ && o->live_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// Unlike the searches above, this includes inactive objects.
std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->destroyPending_) out.push_back(o.get());
    return out;
}

// ---- frame phases ----

void Scene::FixedUpdate() {
    // The count is fixed first, so components registered by a hook wait for the next step.
    // Indexing stays valid when such a registration makes the vector grow.
    size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c->enableCalled_ && c->started_ && !c->destroyPending_) c->OnFixedUpdate();
    }
}

void Scene::ResumePhysicsRoutines() {
    ResumeMatching(WaitKind::PhysicsStep);
}

void Scene::StartNewComponents() {
    if (pendingStart_.empty()) return;
    // The list in hand is swapped out (keeping both buffers), as start hooks may enable more.
    starting_.swap(pendingStart_);
    // Components destroyed since they were enabled left this list at the end of their frame. One
    // disabled again before its start leaves it: enabling it puts it back (keeping every waiting
    // component here would walk them all each frame, and a hidden panel holds hundreds).
    for (auto* c : starting_) {
        // A component switched off and on again before its start is listed twice; started_ keeps
        // OnStart to one call. Those enabled by an OnStart wait for the next call.
        if (c->started_ || c->destroyPending_ || !c->enableCalled_) continue;
        c->started_ = true;
        c->OnStart();
    }
    starting_.clear();
}

void Scene::Update() {
    size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        // A component enabled during the frame gets no update until StartNewComponents has started
        // it.
        if (c->enableCalled_ && c->started_ && !c->destroyPending_) c->OnUpdate();
    }
}

void Scene::LateUpdate() {
    size_t n = lateUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->enableCalled_ && c->started_ && !c->destroyPending_) c->OnLateUpdate();
    }
}

void Scene::RunRoutines() { ResumeMatching(WaitKind::NextFrame); }
void Scene::RunEndOfFrameRoutines() { ResumeMatching(WaitKind::EndOfFrame); }

// ---- routines ----

RoutineId Scene::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto r = std::make_unique<ScheduledRoutine>();
    r->id = ++nextRoutineId_;
    r->owner = owner;
    r->ownerToken = owner->LifeToken();
    r->handle = routine.Release();
    // The routine may start others as it runs and so make routines_ grow; the pointer stays good
    // where a reference to the slot would not. A routine that finishes at once stays listed until
    // a later ResumeMatching finds it done.
    ScheduledRoutine* raw = r.get();
    routines_.push_back(std::move(r));
    raw->handle.resume();  // runs to its first wait at once
    return RoutineId{raw->id};
}

void Scene::StopRoutine(Component* owner, RoutineId id) {
    // Flag and do not destroy: the routine may be the one calling this, and a running coroutine's
    // frame must not be freed.
    for (auto& r : routines_)
        if (r->owner == owner && r->id == id.value) r->stopped = true;
}

void Scene::StopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->stopped = true;
}

// Drives the innermost routine of a chain; true when `h` itself has finished.
bool Scene::Advance(Routine::Handle h, WaitKind phase) {
    if (h.done()) return true;
    WaitState& w = h.promise().wait;
    const auto& clock = Engine::Current().clock();
    bool ready = false;
    switch (w.kind) {
        case WaitKind::None: ready = phase == WaitKind::NextFrame; break;
        case WaitKind::NextFrame: ready = phase == WaitKind::NextFrame && clock.frameCount > w.frame; break;
        case WaitKind::GameTime:
            // The frame test makes even Wait(0) last into a later frame. The small margin absorbs
            // rounding in the clock: a wait until 2.0 ends at 1.9999995.
            ready = phase == WaitKind::NextFrame && clock.frameCount > w.frame && clock.time + 1e-6 >= w.until;
            break;
        case WaitKind::RealTime:
            ready = phase == WaitKind::NextFrame && clock.frameCount > w.frame &&
                    clock.unscaledTime + 1e-6 >= w.until;
            break;
        // This wait and the next have no frame test, so they can end in the frame they began, when
        // their phase comes round.
        case WaitKind::PhysicsStep: ready = phase == WaitKind::PhysicsStep; break;
        case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame; break;
        case WaitKind::Until: ready = phase == WaitKind::NextFrame && clock.frameCount > w.frame && w.predicate(); break;
        case WaitKind::Child: {
            auto child = Routine::Handle::from_address(w.child.address());
            // Go down the chain first: while the child is unfinished, the parent stays suspended.
            if (!Advance(child, phase)) return false;
            // A finished routine stays at its final suspend until destroyed. Clearing the record
            // then keeps DestroyChain from following the freed handle.
            child.destroy();
            w = WaitState{};
            ready = true;  // the parent goes on in the same phase
            break;
        }
    }
    if (!ready) return false;
    // Clear before resuming, as the routine writes its next wait into this same record while it
    // runs.
    w = WaitState{};
    h.resume();
    return h.done();
}

void Scene::ResumeMatching(WaitKind phase) {
    // Routines started during the loop wait for the next matching phase. Stopped ones are freed
    // after the loop, so the indexes hold.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        ScheduledRoutine* r = routines_[i].get();
        if (r->stopped || !r->handle) continue;
        if (r->ownerToken.expired()) {
            r->stopped = true;
            continue;
        }
        if (Advance(r->handle, phase)) r->stopped = true;
    }
    CompactRoutines();
}

// A routine waiting on another owns it: destroying the outer one destroys the whole chain.
void Scene::DestroyChain(Routine::Handle h) {
    while (h) {
        Routine::Handle next;
        // Read the child's handle before destroying `h`, since the record holding it lives in that
        // frame.
        if (!h.done() && h.promise().wait.kind == WaitKind::Child)
            next = Routine::Handle::from_address(h.promise().wait.child.address());
        h.destroy();
        h = next;
    }
}

void Scene::CompactRoutines() {
    std::erase_if(routines_, [](const std::unique_ptr<ScheduledRoutine>& r) {
        if (!r->stopped) return false;
        DestroyChain(r->handle);
        return true;
    });
}

// ---- destruction ----

void Scene::MarkDestroy(SceneObject* obj) {
    if (!obj || obj->destroyPending_) return;
    std::vector<SceneObject*> tree;
    CollectTree(obj, tree);
    // The whole subtree is flagged but its root alone is queued. A later call for a child returns
    // at the check above; a child queued before its parent is detached on its own turn, so its
    // hooks do not run twice.
    for (auto* o : tree) o->destroyPending_ = true;
    doomedObjects_.push_back(obj);
    NoteStateChanged();
}

void Scene::MarkDestroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    doomedComponents_.push_back(c);
    NoteStateChanged();
}

// OnDisable and OnDestroy run just for components that had OnEnable and OnCreate. Stopping
// routines after OnDisable also catches one started by that hook.
void Scene::DestroyComponentNow(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    StopRoutines(c);
    if (c->created_) c->OnDestroy();
}

// Runs the last hooks and detaches the tree but frees nothing; FlushDestroyed does that once its
// lists are cleared.
void Scene::DestroyNow(SceneObject* root) {
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    for (auto* o : tree)
        for (auto& c : o->components_) {
            // Marking an object does not flag its components, so they still take part in frame
            // phases until this point.
            c->destroyPending_ = true;
            DestroyComponentNow(c.get());
        }
    auto& engine = Engine::Current();
    for (auto* o : tree) engine.NotifyDestroyed(o);
    // A parent that lives on must not keep a pointer to a freed child.
    if (Transform* parent = root->transform().parent()) std::erase(parent->children_, &root->transform());
    root->transform().parent_ = nullptr;
    root->transform().Touch();
}

void Scene::FlushDestroyed() {
    if (doomedObjects_.empty() && doomedComponents_.empty()) return;
    // Hooks may mark more for destruction, so each round moves the queues out and the loop runs
    // until both stay empty.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        auto objs = std::move(doomedObjects_);
        doomedObjects_.clear();
        auto comps = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (auto* c : comps) {
            if (c->owner_->destroyPending_) continue;  // goes with its object
            DestroyComponentNow(c);
        }
        std::unordered_set<SceneObject*> dead;
        for (auto* o : objs) {
            DestroyNow(o);
            std::vector<SceneObject*> tree;
            CollectTree(o, tree);
            dead.insert(tree.begin(), tree.end());
        }
        std::unordered_set<Component*> deadComps(comps.begin(), comps.end());
        for (auto* o : dead)
            for (auto& c : o->components_) deadComps.insert(c.get());
        auto isDead = [&](Component* c) { return deadComps.contains(c); };
        // Every list of raw pointers is cleared before the memory goes, or a later phase would
        // call into a freed component.
        std::erase_if(components_, isDead);
        for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) std::erase_if(*list, isDead);
        for (int type : madeTypes_)
            std::erase_if(*byType_[static_cast<size_t>(type)], [&](Component* c) { return deadComps.contains(c); });
        NoteStateChanged();
        std::erase_if(pendingStart_, [&](Component* c) { return deadComps.contains(c); });
        for (auto* c : comps) {
            // A dead object frees its own components below. One removed by itself must be taken
            // out of its living owner's list, which frees it.
            if (dead.contains(c->owner_)) continue;
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Children before parents.
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
            if (dead.contains(it->get())) it->reset();
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& p) { return !p; });
    }
    CompactRoutines();
}

void Scene::Unload() {
    // Every routine stops, those of kept objects included. The keep flag is read on roots alone,
    // so children stay or go with their root. MarkDestroy just queues, which leaves objects_
    // unchanged during the loop.
    for (auto& r : routines_) r->stopped = true;
    CompactRoutines();
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->dontDestroyOnLoad_) MarkDestroy(o.get());
    FlushDestroyed();
}

}  // namespace platform
