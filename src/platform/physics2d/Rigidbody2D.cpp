/*
 * Backs a 2D body component with a Box2D body while it is enabled. With a slot_, getters read the
 * live body and setters pass changes on to it. Without one, getters fall back to stored fields or
 * the transform, and forces do nothing. Bad numbers are logged, then replaced when loading and
 * refused in the setters. Angles are in degrees for callers and in radians for Box2D, so they are
 * converted at this border.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/detail/Box2DWorld.h"

namespace platform {

PLATFORM_COMPONENT(Rigidbody2D)

using physics2d_detail::ToB2;
using physics2d_detail::ToGlm;

namespace {
bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
std::string NameOf(const Component* c) {
    // A component without an object still gets a readable log line instead of a null dereference.
    return c->gameObject() ? c->gameObject()->name() : std::string("?");
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (slot_) slot_->world->RemoveBody(this, true);
}

void Rigidbody2D::Fields(FieldVisitor& v) {
    v("bodyType", bodyType_);
    v("mass", mass_);
    v("linearDrag", linearDrag_);
    v("angularDrag", angularDrag_);
    v("gravityScale", gravityScale_);
    v("constraints", constraints_);
    // Only loading goes on to the repairs below.
    if (!v.loading()) return;
    // Builds the file and field path that starts each message, so the bad entry can be found in
    // the data.
    auto where = [&](const char* field) {
        return v.context().file + ": " + FieldVisitor::Join(v.path(), field);
    };
    // The negated test also catches NaN, which fails every comparison. A kinematic or static body
    // may keep such a mass.
    if (bodyType_ == RigidbodyType2D::Dynamic && !(mass_ > 0 && std::isfinite(mass_))) {
        Log::Error(fmt::format("{}: a dynamic Rigidbody2D needs a mass above 0, got {}; using 1",
                               where("mass"), mass_));
        mass_ = 1.0f;
    }
    if (!(linearDrag_ >= 0 && std::isfinite(linearDrag_))) {
        Log::Error(fmt::format("{}: linearDrag must be a number >= 0; using 0", where("linearDrag")));
        linearDrag_ = 0;
    }
    if (!(angularDrag_ >= 0 && std::isfinite(angularDrag_))) {
        Log::Error(fmt::format("{}: angularDrag must be a number >= 0; using 0.05", where("angularDrag")));
        angularDrag_ = 0.05f;
    }
    if (!std::isfinite(gravityScale_)) {
        Log::Error(fmt::format("{}: gravityScale must be finite; using 1", where("gravityScale")));
        gravityScale_ = 1;
    }
}

void Rigidbody2D::OnEnable() {
    // Checked again before the backend takes the body, since loading only repairs the mass of
    // bodies that were dynamic at that moment.
    if (bodyType_ == RigidbodyType2D::Dynamic && !(mass_ > 0 && std::isfinite(mass_))) {
        Log::Error(fmt::format("Rigidbody2D on '{}': a dynamic body needs a mass above 0, got {}; using 1",
                               NameOf(this), mass_));
        mass_ = 1.0f;
    }
    PhysicsWorld2D::Get().backend().AddBody(this);
}

void Rigidbody2D::OnDisable() {
    // A body that was never enabled has no slot and nothing to remove.
    if (slot_) slot_->world->RemoveBody(this);
}

void Rigidbody2D::OnDestroy() {
    if (slot_) slot_->world->RemoveBody(this);
}

// Returns true when the vector is bad, so callers can chain it with other reasons to stop.
bool Rigidbody2D::Refuse(const char* what, const glm::vec2& v) const {
    if (Finite(v)) return false;
    Log::Error(
        fmt::format("Rigidbody2D on '{}': refused a non-finite {} ({}, {})", NameOf(this), what, v.x, v.y));
    return true;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    bodyType_ = t;
    // A kinematic or static body may have been loaded with a mass of 0, so it is mended before the
    // backend rereads the settings.
    if (bodyType_ == RigidbodyType2D::Dynamic && !(mass_ > 0)) mass_ = 1.0f;
    if (slot_) slot_->world->BodySettingsChanged(*slot_);
}

void Rigidbody2D::SetMass(float m) {
    // Unlike loading, a bad value here keeps the old mass and does not fall back to 1.
    if (!(m > 0 && std::isfinite(m))) {
        Log::Error(fmt::format("Rigidbody2D on '{}': mass must be a number above 0, got {}; kept {}",
                               NameOf(this), m, mass_));
        return;
    }
    mass_ = m;
    if (slot_) slot_->world->BodySettingsChanged(*slot_);
}

void Rigidbody2D::SetLinearDrag(float d) {
    if (!(d >= 0 && std::isfinite(d))) {
        Log::Error(
            fmt::format("Rigidbody2D on '{}': linearDrag must be a number >= 0, got {}", NameOf(this), d));
        return;
    }
    linearDrag_ = d;
    if (slot_) slot_->world->BodySettingsChanged(*slot_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    if (!(d >= 0 && std::isfinite(d))) {
        Log::Error(
            fmt::format("Rigidbody2D on '{}': angularDrag must be a number >= 0, got {}", NameOf(this), d));
        return;
    }
    angularDrag_ = d;
    if (slot_) slot_->world->BodySettingsChanged(*slot_);
}

void Rigidbody2D::SetGravityScale(float g) {
    // Negative values are accepted and make gravity push this body the other way.
    if (!std::isfinite(g)) {
        Log::Error(fmt::format("Rigidbody2D on '{}': refused a non-finite gravity scale", NameOf(this)));
        return;
    }
    gravityScale_ = g;
    if (slot_) slot_->world->BodySettingsChanged(*slot_);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (!slot_) return;
    // Takes the body's present position as the frozen one before the backend rereads the
    // constraints.
    slot_->frozen = ToGlm(slot_->body->GetPosition());
    slot_->world->BodySettingsChanged(*slot_);
}

glm::vec2 Rigidbody2D::velocity() const {
    // velocity_ holds the last value set, not the simulated one, so the live body is preferred.
    return slot_ ? ToGlm(slot_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
    if (Refuse("velocity", v)) return;
    // Stored before the slot test, so a velocity set without a live body is kept.
    velocity_ = v;
    if (!slot_) return;
    // Frozen axes are cleared only in the copy sent to Box2D: with FreezePositionX, (3, 4) is
    // stored unchanged but sent as (0, 4).
    glm::vec2 w = v;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX)) w.x = 0;
    if (HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY)) w.y = 0;
    slot_->body->SetLinearVelocity(ToB2(w));
    // Box2D does not simulate a sleeping body, so it is woken to act on the new velocity.
    slot_->body->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    return slot_ ? glm::degrees(slot_->body->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
    if (!std::isfinite(w)) {
        Log::Error(fmt::format("Rigidbody2D on '{}': refused a non-finite angular velocity", NameOf(this)));
        return;
    }
    angularVelocity_ = w;
    if (!slot_) return;
    slot_->body->SetAngularVelocity(glm::radians(w));
    slot_->body->SetAwake(true);
}

glm::vec2 Rigidbody2D::position() const {
    if (slot_) return ToGlm(slot_->body->GetPosition());
    glm::vec3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle, so a body that has spun can report more than 360 degrees.
    return glm::degrees(slot_ ? slot_->body->GetAngle() : physics2d_detail::AngleOf(transform().rotation()));
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    return slot_ ? ToGlm(slot_->body->GetWorldCenter()) : position();
}

float Rigidbody2D::inertia() const {
    // Box2D measures this about the body's origin, not its centre of mass.
    return slot_ ? slot_->body->GetInertia() : 0.0f;
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    // Refuse comes first, so a bad force is logged even when there is no body to push. A missing
    // slot or a body that is not dynamic is ignored silently.
    if (Refuse("force", force) || !slot_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    // A force acts over the coming step, while an impulse changes the velocity at once: an impulse
    // of 6 on a mass of 2 adds 3 units per second. The true argument wakes the body.
    if (mode == ForceMode2D::Force)
        slot_->body->ApplyForceToCenter(ToB2(force), true);
    else
        slot_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(const glm::vec2& localForce, ForceMode2D mode) {
    // Turns the local vector into world space by the body's angle: at 90 degrees, (1, 0) becomes
    // (0, 1).
    float a = glm::radians(rotation());
    float c = std::cos(a), s = std::sin(a);
    AddForce({c * localForce.x - s * localForce.y, s * localForce.x + c * localForce.y}, mode);
}

void Rigidbody2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& position, ForceMode2D mode) {
    // The position is a world point. A push that does not pass through the centre of mass also
    // spins the body.
    if (Refuse("force", force) || Refuse("force position", position) || !slot_ ||
        bodyType_ != RigidbodyType2D::Dynamic)
        return;
    if (mode == ForceMode2D::Force)
        slot_->body->ApplyForce(ToB2(force), ToB2(position), true);
    else
        slot_->body->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque)) {
        Log::Error(fmt::format("Rigidbody2D on '{}': refused a non-finite torque", NameOf(this)));
        return;
    }
    if (!slot_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        slot_->body->ApplyTorque(torque, true);
    else
        slot_->body->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(const glm::vec2& p) {
    if (Refuse("position", p)) return;
    // Only a live kinematic body gets a target. Anything else moves at once through its transform,
    // which keeps its z.
    if (!slot_ || bodyType_ != RigidbodyType2D::Kinematic) {
        glm::vec3 cur = transform().position();
        transform().SetPosition({p.x, p.y, cur.z});
        return;
    }
    // Left in the slot for the backend. A second call before it is used replaces the first.
    slot_->hasTargetPos = true;
    slot_->targetPos = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::Error(fmt::format("Rigidbody2D on '{}': refused a non-finite rotation", NameOf(this)));
        return;
    }
    if (!slot_ || bodyType_ != RigidbodyType2D::Kinematic) {
        // Sets the whole rotation, so any tilt about x or y is lost.
        transform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
        return;
    }
    slot_->hasTargetAngle = true;
    slot_->targetAngle = glm::radians(degrees);
}

void Rigidbody2D::Sleep() {
    // Box2D also clears the velocity and pending forces of a body put to sleep, so WakeUp does not
    // bring its motion back.
    if (slot_) slot_->body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (slot_) slot_->body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    // Without a live body the answer is false.
    return slot_ && !slot_->body->IsAwake();
}

}  // namespace platform
