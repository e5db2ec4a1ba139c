/*
 * Wraps the physics queries behind a shape value, so callers can choose sphere, box or point at
 * run time. It keeps no state: each call goes straight to the 3D or 2D physics world and
 * translates the answer into a list, a flag, a transform or a number. The meaning of the extents
 * and direction depends on the method and shape, and spheres read only the x extent as their
 * radius.
 */
#include "framework/geometry/ObjectSearcher.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Physics.h"
#include "platform/physics2d/Physics2D.h"

namespace Vornik {

using platform::Physics;

namespace {
// The glm constructor expects radians as pitch, yaw and roll. For example (0, 90, 0) becomes (0,
// 1.5708, 0), a quarter turn about y.
glm::quat FromEuler(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}
}  // namespace

// No value means the shape has no overlap query, while an empty list means the query ran and found
// nothing; callers should test for both.
std::optional<std::vector<platform::Collider*>> ObjectSearcher::GetObject(Form form, const glm::vec3& center,
                                                                          const glm::vec3& halfExtents,
                                                                          const glm::vec3& direction,
                                                                          int layerMask) {
    switch (form) {
        case Form::Box:
            // Here direction is the orientation of the box in degrees, not a way to travel.
            return OverlapBox(center, halfExtents, direction, layerMask);
        case Form::Sphere:
            return OverlapSphere(center, halfExtents.x, layerMask);
        case Form::Point:
            break;
    }
    return std::nullopt;
}

std::vector<platform::Collider*> ObjectSearcher::OverlapSphere(const glm::vec3& center, float radius,
                                                               int layerMask) {
    return Physics::OverlapSphere(center, radius, layerMask);
}

std::vector<platform::Collider*> ObjectSearcher::OverlapBox(const glm::vec3& center,
                                                            const glm::vec3& halfExtents,
                                                            const glm::vec3& direction, int layerMask) {
    return Physics::OverlapBox(center, halfExtents, FromEuler(direction), layerMask);
}

// A plain ray without a shape, the same query as the Point form below.
bool ObjectSearcher::HasObject(const glm::vec3& center, const glm::vec3& direction, float distance,
                               int layerMask) {
    return Physics::Raycast(center, direction, distance, layerMask);
}

// Answers whether anything lies in the shape's path. Direction is the way to travel for every form
// here, unlike in GetObject.
bool ObjectSearcher::HasObject(Form form, const glm::vec3& center, const glm::vec3& halfExtents,
                               const glm::vec3& direction, float distance, int layerMask) {
    platform::RaycastHit hit;
    switch (form) {
        case Form::Sphere:
            // The overlap test comes first so that an object already touching the sphere at its
            // start counts, whatever the sweep reports about it.
            if (Physics::CheckSphere(center, halfExtents.x, layerMask)) return true;
            return Physics::SphereCast(center, halfExtents.x, direction, hit, distance, layerMask);
        case Form::Box:
            // The box is swept without rotation, so its half extents lie along the world axes.
            return Physics::BoxCast(center, halfExtents, direction, Physics::kIdentity, distance, layerMask);
        case Form::Point:
            return Physics::Raycast(center, direction, distance, layerMask);
    }
    return false;
}

platform::Transform* ObjectSearcher::RaycastHit(Form form, const glm::vec3& origin,
                                                const glm::vec3& halfExtents, const glm::vec3& direction,
                                                float distance, int layerMask) {
    platform::RaycastHit hit;
    bool found = form == Form::Sphere
                     ? Physics::SphereCast(origin, halfExtents.x, direction, hit, distance, layerMask)
                     : Physics::Raycast(origin, direction, hit, distance, layerMask);
    // Null stands for no hit, so callers must check before using the transform.
    return found ? hit.transform() : nullptr;
}

// Makes the same unrotated sweep as the Box form of HasObject, for callers with a fixed shape.
bool ObjectSearcher::HasObjectInBox(const glm::vec3& origin, const glm::vec3& halfExtents,
                                    const glm::vec3& direction, float distance, int layerMask) {
    return Physics::BoxCast(origin, halfExtents, direction, Physics::kIdentity, distance, layerMask);
}

// Circle and box are overlap tests at the centre and ignore direction and distance; only the point
// form casts a ray and uses them.
std::optional<std::vector<platform::Collider2D*>> ObjectSearcher::GetObjects2d(
    Form form, const glm::vec2& center, const glm::vec2& halfExtents, const glm::vec2& direction,
    float distance, float angle, int layerMask) {
    using platform::Physics2D;
    switch (form) {
        case Form::Sphere:
            // The x extent is the radius, so unlike the box this form does not take a full size.
            return Physics2D::OverlapCircleAll(center, halfExtents.x, layerMask);
        case Form::Box:
            // The size is passed on unchanged: a box two units wide needs an x of 2, not 1. Only
            // this form uses the angle.
            return Physics2D::OverlapBoxAll(center, halfExtents, angle, layerMask);
        case Form::Point:
            // A ray gives at most its first hit, wrapped in a list of one to fit the return type.
            if (auto hit = Physics2D::Raycast(center, direction, distance, layerMask))
                return std::vector<platform::Collider2D*>{hit.collider};
            break;
    }
    return std::nullopt;
}

bool ObjectSearcher::HasObject2d(Form form, const glm::vec2& center, const glm::vec2& halfExtents,
                                 const glm::vec2& direction, float distance, int layerMask) {
    using platform::Physics2D;
    switch (form) {
        case Form::Sphere:
            // As in 3D, an overlap at the start counts before the sweep is tried.
            if (Physics2D::OverlapCircle(center, halfExtents.x, layerMask)) return true;
            return static_cast<bool>(
                Physics2D::CircleCast(center, halfExtents.x, direction, distance, layerMask));
        case Form::Box:
            // The sweep uses a fixed angle of zero, so the box stays aligned with the axes.
            return static_cast<bool>(
                Physics2D::BoxCast(center, halfExtents, 0.0f, direction, distance, layerMask));
        case Form::Point:
            return static_cast<bool>(Physics2D::Raycast(center, direction, distance, layerMask));
    }
    return false;
}

float ObjectSearcher::GetDistance(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                                  int layerMask) {
    auto hit = platform::Physics2D::Raycast(origin, direction, maxDistance, layerMask);
    // A real distance is not negative, so -1 cannot be mistaken for a hit; test the sign before
    // using it.
    return hit ? hit.distance : -1.0f;
}

glm::vec2 ObjectSearcher::GetPoint(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                                   int layerMask) {
    auto hit = platform::Physics2D::Raycast(origin, direction, maxDistance, layerMask);
    // The origin can also be a real hit point, so a caller that must tell a miss apart should ask
    // GetDistance.
    return hit ? hit.point : glm::vec2(0.0f);
}

}  // namespace Vornik
