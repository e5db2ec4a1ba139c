/*
 * Declares a scene component for world objects: it carries a type, an active flag and animation
 * state, and offers overloaded methods to move, scale and turn its object. Each tween group has a
 * (curve, rate) overload whose parameters match Step, so it can serve as the per-frame step that
 * Animate takes. Placement enters through ObjectPutter::PutObject, which calls Activate with the
 * object type once a spawner has supplied the object. Subclasses plug in by overriding the hooks
 * that have empty or true-returning bodies here.
 */
#pragma once
// Base of the framework's world objects: activation hooks and curve-driven tweens on three
// independent channels (position, scale, rotation). A new tween on a channel replaces the running
// one, whose finishing action is then never called.
#include <functional>

#include <glm/glm.hpp>

#include "framework/placement/ObjectType.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Routine.h"

namespace Vornik {

class MapObject : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(MapObject)
    using OnFinish = std::function<void()>;
    using Step = std::function<void(const platform::AnimationCurve&, float)>;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    // Empty in the base, so showing or hiding a plain MapObject has no visible effect.
    // SpriteMapObject overrides both to switch its renderer.
    virtual void Show() {}
    virtual void Hide() {}
    // The default allows activation; a subclass overrides it to refuse.
    virtual bool CanActivate() { return true; }
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnCollidedEnter(platform::SceneObject* /*other*/) {}
    virtual void OnHittedEnter(platform::SceneObject* /*other*/) {}
    // Contacts and trigger entries, 3D and 2D, are forwarded with the other object.
    void OnContactEnter(const platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnContactEnter2D(const platform::Collision2D& collision) override;
    void OnTriggerEnter2D(platform::Collider2D* other) override;

    void Activate();
    // ObjectPutter::PutObject calls this overload with the type it was asked for, after the
    // spawner has already switched the scene object on.
    void Activate(ObjectType objType);
    void Deactivate();
    // Reads the component's own flag. The spawner pool goes by the scene object's activeSelf()
    // instead, so the two must not be taken for each other.
    bool IsActive() const { return isActive; }

    MapObjType MyMapObjType() const { return mapObjType; }
    ObjectType MyObjectType() const { return objectType; }
    // Worked out from objectType on each call, so it can't go stale. CutEffect gives Effect; Null
    // falls to the default case and gives MapObject.
    SpawnerType MySpawnerType() const { return SpawnerTypeOf(objectType); }

    // The getters return copies, so changing a returned vector doesn't move, scale or turn the
    // object.
    glm::vec3 MyWorldPos() const;
    glm::vec3 MyLocalPos() const;
    glm::vec3 MyScale() const;
    glm::vec3 MyWorldRotation() const;
    glm::vec3 MyLocalRotation() const;

    void Look(const glm::vec3& direction);
    void Look(platform::SceneObject* target);

    // World position.
    void MoveWorldPos(const platform::AnimationCurve& curve, float rate);
    void MoveWorldPos(const glm::vec3& ideal);
    void MoveWorldPos(const glm::vec3& ideal, float duration, OnFinish onFinish);
    void MoveWorldPos(const glm::vec3& start, const glm::vec3& ideal, float duration, OnFinish onFinish);
    void MoveWorldPos(const platform::AnimationCurve& curve, const glm::vec3& ideal, float duration,
                      OnFinish onFinish);
    // Local position.
    void MoveLocalPos(const platform::AnimationCurve& curve, float rate);
    void MoveLocalPos(const glm::vec3& ideal);
    // Unlike MoveWorldPos, this group has no (ideal, duration, onFinish) form: a timed local move
    // needs a start or a curve. OnFinish has no default value, so callers must pass one.
    void MoveLocalPos(const glm::vec3& start, const glm::vec3& ideal, float duration, OnFinish onFinish);
    void MoveLocalPos(const platform::AnimationCurve& curve, const glm::vec3& ideal, float duration,
                      OnFinish onFinish);
    // Local scale.
    void ChangeScale(const platform::AnimationCurve& curve, float rate);
    void ChangeScale(const glm::vec3& ideal);
    void ChangeScale(const glm::vec3& ideal, float duration, OnFinish onFinish);
    void ChangeScale(const glm::vec3& start, const glm::vec3& ideal, float duration, OnFinish onFinish);
    void ChangeScale(const platform::AnimationCurve& curve, const glm::vec3& ideal, float duration,
                     OnFinish onFinish);
    // World rotation (Euler angles in degrees).
    void UpdateWorldRotation(const platform::AnimationCurve& curve, float rate);
    void UpdateWorldRotation(const glm::vec3& ideal);
    void UpdateWorldRotation(const glm::vec3& start, const glm::vec3& ideal, float duration,
                             OnFinish onFinish);
    void UpdateWorldRotation(const platform::AnimationCurve& curve, const glm::vec3& ideal, float duration,
                             OnFinish onFinish);
    // Local rotation.
    void UpdateLocalRotation(const platform::AnimationCurve& curve, float rate);
    void UpdateLocalRotation(const glm::vec3& ideal);
    void UpdateLocalRotation(const glm::vec3& ideal, float duration, OnFinish onFinish);
    void UpdateLocalRotation(const glm::vec3& start, const glm::vec3& ideal, float duration,
                             OnFinish onFinish);
    void UpdateLocalRotation(const platform::AnimationCurve& curve, const glm::vec3& ideal, float duration,
                             OnFinish onFinish);

    // Runs step(curve, rate) each frame for `duration`, then onFinish on the frame after rate 1.
    static platform::Routine TweenDriver(float duration, platform::AnimationCurve curve, Step step,
                                         OnFinish onFinish);

    // One default curve per channel, a straight line from (0, 0) to (1, 1), so rate 0.25 gives
    // 0.25. They are public members and can be replaced per object.
    platform::AnimationCurve movementCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    platform::AnimationCurve scaleCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    platform::AnimationCurve rotationCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);

  protected:
    MapObjType mapObjType = MapObjType::ThreeD;
    // Stays Null until a type is set, and MySpawnerType reports MapObject for it.
    ObjectType objectType = ObjectType::Null;
    bool isActive = false;
    bool hideOnAwake = false;
    // One start and end pair per channel, with no separate pairs for world and local space. Scale
    // defaults to 1, not 0, because a zero scale would collapse the object.
    glm::vec3 startPos{0.0f}, endPos{0.0f};
    glm::vec3 startScale{1.0f}, endScale{1.0f};
    glm::vec3 startRotation{0.0f}, endRotation{0.0f};
    // Three handles serve five tween groups: world and local moves share one, and so do world and
    // local rotations.
    platform::RoutineId movementCor, scaleCor, rotationCor;

  private:
    // The channel is a non-const reference, so the caller's handle can be overwritten with that of
    // the new routine. TweenDriver takes its curve, step and callback by value, which keeps copies
    // in the coroutine frame; references could dangle once the starting call has returned.
    void Animate(platform::RoutineId& channel, float duration, const platform::AnimationCurve& curve,
                 Step step, OnFinish onFinish);
};

}  // namespace Vornik
