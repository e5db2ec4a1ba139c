#pragma once
// Value types shared by the 3D physics components and queries.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Fields.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// How AddForce and AddTorque treat their argument.
enum class ForceMode {
    Force = 0,           // continuous, uses the mass: applied over the next step
    Impulse = 1,         // instant, uses the mass
    VelocityChange = 2,  // instant, ignores the mass
    Acceleration = 5,    // continuous, ignores the mass
};

// Frozen axes of a rigid body, in world axes. Values combine as flags.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

template <>
struct EnumNames<ForceMode> {
    static inline const std::vector<std::pair<ForceMode, const char*>> names{
        {ForceMode::Force, "Force"},
        {ForceMode::Impulse, "Impulse"},
        {ForceMode::VelocityChange, "VelocityChange"},
        {ForceMode::Acceleration, "Acceleration"}};
};
template <>
struct EnumNames<RigidbodyConstraints> {
    static inline const std::vector<std::pair<RigidbodyConstraints, const char*>> names{
        {RigidbodyConstraints::None, "None"},
        {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
        {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
        {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
        {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
        {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
        {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
        {RigidbodyConstraints::FreezePosition, "FreezePosition"},
        {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
        {RigidbodyConstraints::FreezeAll, "FreezeAll"}};
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Every layer: the default mask of the queries.
constexpr int kAllLayers = -1;

// One point of a contact, seen from the object that receives the hook: the normal points from the
// other collider towards this one.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float separation = 0.0f;  // negative while the colliders overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a contact hook receives: everything about the other side of the contact.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // its body, or null for a static collider
    SceneObject* gameObject = nullptr;  // the other collider's object
    std::vector<ContactPoint> contacts;
    // Velocity of the other body relative to this one, taken before the step that made the contact.
    glm::vec3 relativeVelocity{0.0f};
    // Total impulse the step applied to resolve the contact, towards this object.
    glm::vec3 impulse{0.0f};

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(i); }
};

// A ray or sweep hit.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Transform* transform() const;
};

// Hinge limits in degrees, relative to the pose the joint was made in.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    float bounciness = 0.0f;
    void Fields(FieldVisitor& v) {
        v("min", min);
        v("max", max);
        v("bounciness", bounciness);
    }
};

// A motor drives the hinge at targetVelocity (degrees per second) with at most `force`.
struct JointMotor {
    float targetVelocity = 0.0f;
    float force = 0.0f;
    bool freeSpin = false;
    void Fields(FieldVisitor& v) {
        v("targetVelocity", targetVelocity);
        v("force", force);
        v("freeSpin", freeSpin);
    }
};

// A spring pulls the hinge towards targetPosition (degrees).
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
    void Fields(FieldVisitor& v) {
        v("spring", spring);
        v("damper", damper);
        v("targetPosition", targetPosition);
    }
};

// "No limit" for break forces. A large finite number so it survives being saved as JSON.
constexpr float kUnbreakable = std::numeric_limits<float>::max();

}  // namespace platform
