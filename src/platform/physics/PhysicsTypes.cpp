/*
 * Picks the transform a contact or hit refers to: the body's when there is one, else that of the
 * object touched, else null.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Transform* Collision::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return gameObject ? &gameObject->transform() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

}  // namespace platform
