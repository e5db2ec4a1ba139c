#pragma once
// Value types shared by the 2D physics components and queries. Angles are in degrees,
// counter-clockwise; the 2D world is the plane z = 0.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Fields.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Frozen axes of a 2D body. Values combine as flags.
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}

template <>
struct EnumNames<ForceMode2D> {
    static inline const std::vector<std::pair<ForceMode2D, const char*>> names{
        {ForceMode2D::Force, "Force"}, {ForceMode2D::Impulse, "Impulse"}};
};
template <>
struct EnumNames<RigidbodyType2D> {
    static inline const std::vector<std::pair<RigidbodyType2D, const char*>> names{
        {RigidbodyType2D::Dynamic, "Dynamic"},
        {RigidbodyType2D::Kinematic, "Kinematic"},
        {RigidbodyType2D::Static, "Static"}};
};
template <>
struct EnumNames<RigidbodyConstraints2D> {
    static inline const std::vector<std::pair<RigidbodyConstraints2D, const char*>> names{
        {RigidbodyConstraints2D::None, "None"},
        {RigidbodyConstraints2D::FreezePositionX, "FreezePositionX"},
        {RigidbodyConstraints2D::FreezePositionY, "FreezePositionY"},
        {RigidbodyConstraints2D::FreezeRotation, "FreezeRotation"},
        {RigidbodyConstraints2D::FreezePosition, "FreezePosition"},
        {RigidbodyConstraints2D::FreezeAll, "FreezeAll"}};
};

// A contact point seen from the object that receives the hook: the normal points from the other
// collider towards this one.
struct ContactPoint2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float separation = 0.0f;
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this object's collider
};

struct Collision2D {
    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // this object's collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body, or null
    Rigidbody2D* otherRigidbody = nullptr;  // this collider's body, or null
    SceneObject* gameObject = nullptr;      // the other collider's object
    std::vector<ContactPoint2D> contacts;
    // Velocity of the other body relative to this one, taken before the step that made the contact.
    glm::vec2 relativeVelocity{0.0f};

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(i); }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    glm::vec2 centroid{0.0f};  // where the cast shape's centre was at the hit
    float distance = 0.0f;
    float fraction = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};

// Hinge limits in degrees, relative to the pose the joint was made in.
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 0.0f;
    void Fields(FieldVisitor& v) {
        v("min", min);
        v("max", max);
    }
};

// Drives a hinge at motorSpeed (degrees per second) with at most maxMotorTorque.
struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
    void Fields(FieldVisitor& v) {
        v("motorSpeed", motorSpeed);
        v("maxMotorTorque", maxMotorTorque);
    }
};

}  // namespace platform
