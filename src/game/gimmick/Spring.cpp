/*
 * Throws a touching body off the pad and plays the squash. OnContactEnter filters the contact and
 * passes a bounce direction to the virtual Sprint, which applies the force, squashes the coil and
 * calls the virtual SquashPad, so a subclass can change either step.
 */
#include "game/gimmick/Spring.h"

#include <cmath>

#include "framework/vibration/VornikVibration.h"
#include "game/gimmick/GimmickTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(Spring)

void Spring::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("springPower", springPower);
    v("springModel", springModel);
}

void Spring::OnCreate() {
    MapObject::OnCreate();
    initPos = transform().position();
}

void Spring::OnContactEnter(const platform::Collision& collision) {
    MapObject::OnContactEnter(collision);
    if (!collision.gameObject || !collision.gameObject->CompareTag("StageObject") || !collision.rigidbody)
        return;
    glm::vec3 up = transform().up();
    glm::vec3 v = collision.relativeVelocity;
    // A zero vector cannot be normalized, so it is passed on as it is.
    glm::vec3 bounce = glm::length(v) > 0.0f ? glm::normalize(v) : v;
    // Mirrors a direction that runs into the pad: with up (0, 1, 0), (0.6, -0.8, 0) gains 1.6 in y
    // and becomes (0.6, 0.8, 0).
    bounce += 2.0f * up * std::abs(glm::dot(bounce, up));
    if (glm::length(bounce) > 0.0f) bounce = glm::normalize(bounce);
    Sprint(collision.rigidbody, bounce);
}

void Spring::Sprint(platform::Rigidbody* targetRb, const glm::vec3&) {
    // Mass plays no part: 1000 over a step of 0.02 seconds adds 20 units per second.
    if (targetRb) targetRb->AddForce(transform().up() * springPower, platform::ForceMode::Acceleration);
    if (springModel) springModel->ChangeScale(glm::vec3(1.0f), kSquashedCoil, kSquashTime, nullptr);
    SquashPad();
    if (auto* vibration = Vornik::VornikVibration::Instance())
        vibration->Vibrate(Vornik::VornikVibration::Type::LIGHT, 3.0f, 1);
    GimmickTrace::Write(*this, "bounce");
}

void Spring::SquashPad() {
    // Starts from the stored position, so bounces in quick succession do not walk the pad
    // downwards.
    MoveWorldPos(initPos, initPos - transform().up(), kSquashTime, nullptr);
}
