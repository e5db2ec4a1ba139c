/*
 * Finds the transform a collision or hit belongs to, preferring the body's, since body and
 * collider may be on different objects.
 */
#include "platform/physics2d/PhysicsTypes2D.h"

#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform {

Transform* Collision2D::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return gameObject ? &gameObject->transform() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    if (rigidbody) return &rigidbody->transform();
    // A default hit has neither, so it gives null.
    return collider ? &collider->transform() : nullptr;
}

}  // namespace platform
