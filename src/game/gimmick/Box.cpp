/*
 * Caches the crate's rigid body at creation and turns each push into a velocity change on it.
 */
#include "game/gimmick/Box.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(Box)

void Box::OnCreate() {
    StageObject::OnCreate();
    myRb = gameObject()->GetComponent<platform::Rigidbody>();
}

// The direction is not normalised here, so its length scales the push.
void Box::Push(const glm::vec3& direction, float power, bool, bool) {
    if (myRb) myRb->AddForce(direction * power, platform::ForceMode::VelocityChange);
}
