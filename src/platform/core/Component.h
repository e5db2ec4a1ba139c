#pragma once
// Base of everything attached to a scene object. The engine calls the hooks in this order each
// frame: physics steps (OnFixedUpdate, world step, contact and trigger hooks), OnStart of new
// components, OnUpdate, routines, OnLateUpdate, drawing, end-of-frame routines, destruction.
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

class SceneObject;
class Transform;
class FieldVisitor;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Registered type name, as templates spell it.
    virtual const char* TypeName() const = 0;
    // Serialised fields, declared once: the same declaration loads, saves and clones.
    virtual void Fields(FieldVisitor&) {}

    SceneObject* gameObject() const { return owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void OnCreate() {}   // once, when the object is first active
    virtual void OnEnable() {}   // each time it becomes active and enabled
    virtual void OnStart() {}    // once, before its first OnUpdate
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics hooks (3D and 2D).
    virtual void OnContactEnter(const Collision&) {}
    virtual void OnContactStay(const Collision&) {}
    virtual void OnContactExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnContactEnter2D(const Collision2D&) {}
    virtual void OnContactExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    // A joint on this object broke under `breakForce` (the joint component is destroyed after).
    virtual void OnJointBreak(float /*breakForce*/) {}
    // Rendering hooks.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Step routines owned by this component.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The per-frame hooks a class overrides, read from its type where it is made (AddComponent<T>
    // and registered factories), so each frame calls only the components that update. A component
    // made any other way is called for all three.
    enum FrameHook : unsigned char { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };
    template <class T>
    static constexpr unsigned char FrameHooksOf() {
        using Hook = void (Component::*)();
        unsigned char hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), Hook>) hooks |= kFixedUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::OnUpdate), Hook>) hooks |= kUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), Hook>) hooks |= kLateUpdateHook;
        return hooks;
    }
    template <class T>
    static std::unique_ptr<T> WithFrameHooks(std::unique_ptr<T> c) {
        c->frameHooks_ = FrameHooksOf<T>();
        return c;
    }
    unsigned char frameHooks() const { return frameHooks_; }

    // State the scene keeps for the hooks.
    bool created() const { return created_; }
    bool started() const { return started_; }
    bool enableCalled() const { return enableCalled_; }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyPending_ = false;
    unsigned char frameHooks_ = kAllFrameHooks;
};

}  // namespace platform
