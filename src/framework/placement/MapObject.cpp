/*
 * Gives a scene object an active state, contact hooks and timed moves, scalings and turns. Each
 * timed change records the current value as start and the target as end, then hands Animate a step
 * that blends the two; Animate runs it through TweenDriver, one step per frame. Movement, scale
 * and rotation have a channel each and run side by side, but a new tween replaces the one on its
 * own channel. World and local variants share a channel and its start and end fields, so starting
 * one ends the other.
 */
#include "framework/placement/MapObject.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsTypes2D.h"

namespace Vornik {

PLATFORM_COMPONENT(MapObject)

using platform::AnimationCurve;

void MapObject::Fields(platform::FieldVisitor& v) {
    v("mapObjType", mapObjType);
    v("objectType", objectType);
    v("hideOnAwake", hideOnAwake);
    v("movementCurve", movementCurve);
    v("scaleCurve", scaleCurve);
    v("rotationCurve", rotationCurve);
}

void MapObject::OnCreate() {
    if (hideOnAwake) Hide();
}

// Solid contacts go to OnCollidedEnter and trigger contacts to OnHittedEnter, in 3D and 2D alike,
// so each kind has one handler.
void MapObject::OnContactEnter(const platform::Collision& collision) {
    OnCollidedEnter(collision.gameObject);
}

void MapObject::OnTriggerEnter(platform::Collider* other) {
    if (other) OnHittedEnter(other->gameObject());
}

void MapObject::OnContactEnter2D(const platform::Collision2D& collision) {
    OnCollidedEnter(collision.gameObject);
}

void MapObject::OnTriggerEnter2D(platform::Collider2D* other) {
    if (other) OnHittedEnter(other->gameObject());
}

void MapObject::Activate() {
    if (isActive || !CanActivate()) return;
    // The flag is set and the object switched on before OnActivate, so the hook works on a live
    // object and a nested Activate returns at once.
    isActive = true;
    gameObject()->SetActive(true);
    OnActivate();
}

void MapObject::Activate(ObjectType objType) {
    // Checked here as well, so that a refused activation keeps the old objectType; the new type is
    // in place before OnActivate runs.
    if (isActive || !CanActivate()) return;
    objectType = objType;
    Activate();
}

void MapObject::Deactivate() {
    if (!isActive) return;
    isActive = false;
    // Runs while the object is still active, the reverse of the order in Activate.
    OnDeactivate();
    gameObject()->SetActive(false);
}

glm::vec3 MapObject::MyWorldPos() const {
    return transform().position();
}
glm::vec3 MapObject::MyLocalPos() const {
    return transform().localPosition();
}
glm::vec3 MapObject::MyScale() const {
    return transform().localScale();
}
glm::vec3 MapObject::MyWorldRotation() const {
    return transform().eulerAngles();
}
glm::vec3 MapObject::MyLocalRotation() const {
    return transform().localEulerAngles();
}

void MapObject::Look(const glm::vec3& direction) {
    // A zero vector can't be normalized, so the present rotation stays; this also covers a target
    // at the object's own position.
    if (glm::length(direction) <= 0.0f) return;
    transform().SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
}

void MapObject::Look(platform::SceneObject* target) {
    if (!target) return;
    Look(target->transform().position() - transform().position());
}

// The curve and callbacks are taken by value because the routine outlives the call that started
// it.
platform::Routine MapObject::TweenDriver(float duration, AnimationCurve curve, Step step, OnFinish onFinish) {
    float timer = 0.0f;
    while (true) {
        // Time is added before the step, so the first step already includes a frame's time. With a
        // duration of 0.5 and frames of 0.2 seconds the rates are 0.4, 0.8 and 1.0, the last
        // clamped from 1.2.
        timer += platform::Time::DeltaTime();
        float rate = std::clamp(timer / duration, 0.0f, 1.0f);
        step(curve, rate);
        // Waits after the last step too, so onFinish comes one frame after the end value is set.
        co_await platform::NextFrame();
        if (rate >= 1.0f) break;
    }
    if (onFinish) onFinish();
}

void MapObject::Animate(platform::RoutineId& channel, float duration, const AnimationCurve& curve, Step step,
                        OnFinish onFinish) {
    // Keeps the division in TweenDriver off zero: a duration of 0 or less ends on the first step
    // once a millisecond has passed.
    float d = duration > 0.0f ? duration : 0.001f;
    // The stopped tween never reaches its end, so its onFinish is not called.
    StopRoutine(channel);
    channel = StartRoutine(TweenDriver(d, curve, std::move(step), std::move(onFinish)));
}

// ---- world position ----
void MapObject::MoveWorldPos(const AnimationCurve& curve, float rate) {
    // A curve value outside 0 to 1 goes past the ends: between 0 and 10, 0.25 gives 2.5 and 1.2
    // gives 12.
    transform().SetPosition(glm::mix(startPos, endPos, curve.Evaluate(rate)));
}
void MapObject::MoveWorldPos(const glm::vec3& ideal) {
    // Sets the position without stopping a running tween, whose next step overwrites it.
    transform().SetPosition(ideal);
}
void MapObject::MoveWorldPos(const glm::vec3& ideal, float duration, OnFinish onFinish) {
    MoveWorldPos(movementCurve, ideal, duration, std::move(onFinish));
}
void MapObject::MoveWorldPos(const glm::vec3& start, const glm::vec3& ideal, float duration,
                             OnFinish onFinish) {
    MoveWorldPos(start);
    MoveWorldPos(ideal, duration, std::move(onFinish));
}
void MapObject::MoveWorldPos(const AnimationCurve& curve, const glm::vec3& ideal, float duration,
                             OnFinish onFinish) {
    startPos = MyWorldPos();
    endPos = ideal;
    Animate(
        movementCor, duration, curve, [this](const AnimationCurve& c, float r) { MoveWorldPos(c, r); },
        std::move(onFinish));
}

// ---- local position ----
void MapObject::MoveLocalPos(const AnimationCurve& curve, float rate) {
    transform().SetLocalPosition(glm::mix(startPos, endPos, curve.Evaluate(rate)));
}
void MapObject::MoveLocalPos(const glm::vec3& ideal) {
    transform().SetLocalPosition(ideal);
}
void MapObject::MoveLocalPos(const glm::vec3& start, const glm::vec3& ideal, float duration,
                             OnFinish onFinish) {
    MoveLocalPos(start);
    MoveLocalPos(movementCurve, ideal, duration, std::move(onFinish));
}
void MapObject::MoveLocalPos(const AnimationCurve& curve, const glm::vec3& ideal, float duration,
                             OnFinish onFinish) {
    startPos = MyLocalPos();
    endPos = ideal;
    Animate(
        movementCor, duration, curve, [this](const AnimationCurve& c, float r) { MoveLocalPos(c, r); },
        std::move(onFinish));
}

// ---- scale ----
void MapObject::ChangeScale(const AnimationCurve& curve, float rate) {
    transform().SetLocalScale(glm::mix(startScale, endScale, curve.Evaluate(rate)));
}
void MapObject::ChangeScale(const glm::vec3& ideal) {
    transform().SetLocalScale(ideal);
}
void MapObject::ChangeScale(const glm::vec3& ideal, float duration, OnFinish onFinish) {
    ChangeScale(scaleCurve, ideal, duration, std::move(onFinish));
}
void MapObject::ChangeScale(const glm::vec3& start, const glm::vec3& ideal, float duration,
                            OnFinish onFinish) {
    ChangeScale(start);
    ChangeScale(ideal, duration, std::move(onFinish));
}
void MapObject::ChangeScale(const AnimationCurve& curve, const glm::vec3& ideal, float duration,
                            OnFinish onFinish) {
    // The start is the scale at the time of the call, so a tween that replaces another carries on
    // from where that one stood.
    startScale = MyScale();
    endScale = ideal;
    Animate(
        scaleCor, duration, curve, [this](const AnimationCurve& c, float r) { ChangeScale(c, r); },
        std::move(onFinish));
}

// ---- world rotation ----
void MapObject::UpdateWorldRotation(const AnimationCurve& curve, float rate) {
    // Angles are blended component by component, not along the shortest turn: from 350 to 10 the
    // halfway point is 180, so turning 20 degrees forwards takes a target of 370.
    transform().SetEulerAngles(glm::mix(startRotation, endRotation, curve.Evaluate(rate)));
}
void MapObject::UpdateWorldRotation(const glm::vec3& ideal) {
    transform().SetEulerAngles(ideal);
}
void MapObject::UpdateWorldRotation(const glm::vec3& start, const glm::vec3& ideal, float duration,
                                    OnFinish onFinish) {
    UpdateWorldRotation(start);
    UpdateWorldRotation(rotationCurve, ideal, duration, std::move(onFinish));
}
void MapObject::UpdateWorldRotation(const AnimationCurve& curve, const glm::vec3& ideal, float duration,
                                    OnFinish onFinish) {
    startRotation = MyWorldRotation();
    endRotation = ideal;
    Animate(
        rotationCor, duration, curve, [this](const AnimationCurve& c, float r) { UpdateWorldRotation(c, r); },
        std::move(onFinish));
}

// ---- local rotation ----
void MapObject::UpdateLocalRotation(const AnimationCurve& curve, float rate) {
    transform().SetLocalEulerAngles(glm::mix(startRotation, endRotation, curve.Evaluate(rate)));
}
void MapObject::UpdateLocalRotation(const glm::vec3& ideal) {
    transform().SetLocalEulerAngles(ideal);
}
void MapObject::UpdateLocalRotation(const glm::vec3& ideal, float duration, OnFinish onFinish) {
    UpdateLocalRotation(rotationCurve, ideal, duration, std::move(onFinish));
}
void MapObject::UpdateLocalRotation(const glm::vec3& start, const glm::vec3& ideal, float duration,
                                    OnFinish onFinish) {
    // Applied first because the timed overload reads its start back from the transform.
    UpdateLocalRotation(start);
    UpdateLocalRotation(ideal, duration, std::move(onFinish));
}
void MapObject::UpdateLocalRotation(const AnimationCurve& curve, const glm::vec3& ideal, float duration,
                                    OnFinish onFinish) {
    startRotation = MyLocalRotation();
    endRotation = ideal;
    Animate(
        rotationCor, duration, curve, [this](const AnimationCurve& c, float r) { UpdateLocalRotation(c, r); },
        std::move(onFinish));
}

}  // namespace Vornik
