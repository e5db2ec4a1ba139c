/*
 * Moves the component's object towards its target once per update while tracking is on. OnCreate
 * records the starting position. SyncPos builds the goal from the target and takes a step sized by
 * frame time and speed, straight or along an arc, then limits the height and turns the object.
 */
#include "framework/camera/TargetTracker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace Vornik {

PLATFORM_COMPONENT(TargetTracker)

void TargetTracker::Fields(platform::FieldVisitor& v) {
    v("playTracking", playTracking);
    v("isSyncDirection", isSyncDirection);
    v("target", target);
    v("speed", speed);
    v("trackType", trackType);
    v("trackMethod", trackMethod);
    v("hasLimitHeight", hasLimitHeight);
    v("heightRange", heightRange);
}

void TargetTracker::OnCreate() {
    basePos = transform().position();
}

void TargetTracker::OnUpdate() {
    if (playTracking) SyncPos();
}

void TargetTracker::UpdateTargetInTheMoment(platform::SceneObject* t) {
    target = t;
    if (t) transform().SetPosition(t->transform().position());
}

void TargetTracker::UpdateSpeed(float n) {
    speed = std::clamp(n, kMinSpeed, kMaxSpeed);
}

float TargetTracker::CurrentDistance() const {
    if (!target) return 0.0f;
    return glm::length(target->transform().position() - transform().position());
}

namespace {
// Spherical interpolation of positions about the origin, as a direction and a length.
glm::vec3 SlerpPosition(glm::vec3 from, glm::vec3 to, float t) {
    float a = glm::length(from), b = glm::length(to);
    // A point at the origin has no direction to divide out, so it moves in a straight line.
    if (a < 1e-6f || b < 1e-6f) return from + (to - from) * t;
    glm::vec3 da = from / a, db = to / b;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    float angle = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
    float length = a + (b - a) * t;
    // Nearly parallel directions would divide by a sine close to zero, so they are blended
    // linearly.
    if (angle < 1e-4f) return (da + (db - da) * t) * length;
    glm::vec3 dir = (std::sin((1 - t) * angle) * da + std::sin(t * angle) * db) / std::sin(angle);
    return dir * length;
}
}  // namespace

void TargetTracker::SyncPos() {
    if (!target) return;
    platform::Transform& self = transform();
    const platform::Transform& goalT = target->transform();
    glm::vec3 goal = goalT.position();
    if (trackType == TrackType::DiffSync) goal += basePos;
    // At 0.02 s and speed 10 the step covers 0.2 of the remaining gap; the cap at 1 stops a long
    // frame from overshooting.
    float rate = std::clamp(platform::Time::DeltaTime() * speed, 0.0f, 1.0f);
    glm::vec3 pos = trackMethod == TrackMethod::Lerp ? self.position() + (goal - self.position()) * rate
                                                     : SlerpPosition(self.position(), goal, rate);
    // Limits the moved position, not the goal; heightRange.x must not exceed heightRange.y.
    if (hasLimitHeight) pos.y = std::clamp(pos.y, heightRange.x, heightRange.y);
    self.SetPosition(pos);
    if (isSyncDirection) {
        float turn = std::clamp(rate * 0.8f, 0.0f, 1.0f);
        self.SetRotation(glm::slerp(self.rotation(), goalT.rotation(), turn));
    }
}

}  // namespace Vornik
