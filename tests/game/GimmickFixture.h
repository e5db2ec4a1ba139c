#pragma once
// Gimmicks from their shipped templates in a bare scene, with plain bodies to throw at them.
#include <string>

#include <glm/glm.hpp>

#include "StageFixture.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {
class SceneObject;
class Rigidbody;
}  // namespace platform

class GimmickTest : public StageTest {
  protected:
    // An instance of a shipped template, turned `rotationZ` degrees.
    platform::SceneObject* Place(const std::string& templatePath, const glm::vec3& position, float rotationZ = 0.0f);
    // A ball of radius `radius` with a body (no gravity unless asked), tagged and layered as `tag`.
    platform::SceneObject* Body(const glm::vec3& position, const glm::vec3& velocity, const std::string& tag = "StageObject",
                                float radius = 0.5f, bool gravity = false);
    // A contact as the physics world reports it: `other` touched us at this relative velocity.
    static platform::Collision Contact(platform::SceneObject* other, const glm::vec3& relativeVelocity);
    // The gimmick lines of this type and action so far.
    int Count(const std::string& type, const std::string& action) const;
};
