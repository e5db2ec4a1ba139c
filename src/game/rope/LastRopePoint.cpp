#include "game/rope/LastRopePoint.h"

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

void LastRopePoint::OnCreate() {
    myRb = gameObject()->GetComponent<platform::Rigidbody>();
    startHeight = transform().position().y;
}

void LastRopePoint::OnFixedUpdate() {
    if (!myRb) return;
    glm::vec3 v = myRb->velocity();
    float speed = glm::length(v);
    // A node at rest gets no push, so a still rope stays still.
    if (speed <= 0.0f) return;
    // Energy per unit mass against the start: a push beyond it would carry the swing over the hook,
    // where the rope goes slack and folds.
    float g = glm::length(platform::Physics::gravity());
    float energy = 0.5f * speed * speed + g * (transform().position().y - startHeight);
    if (energy >= 0.0f) return;
    myRb->AddForce(v / speed * static_cast<float>(power), platform::ForceMode::Force);
}

PLATFORM_COMPONENT(LastRopePoint)
