/*
 * Holds a joint's settings and passes changes on to the Box2D joint behind them. OnEnable hands
 * the component to the 2D world's backend, and slot_ is the link the other methods use to reach
 * it. Setters that affect geometry or collision store the value and then call Rebuild, while the
 * break limits are only stored. Without a slot the setters still keep their values and the
 * reaction getters return zero.
 */
#include "platform/physics2d/Joint2D.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/detail/Box2DWorld.h"

namespace platform {

namespace {
bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// Anchors are finite points; a break force or torque may be infinite: the joint never breaks.
constexpr FieldRange kPoint = FieldRange::Any();
constexpr FieldRange kLoad = FieldRange::Any().InfinityAs(kUnbreakable);
}  // namespace

Joint2D::~Joint2D() {
    if (slot_) slot_->world->RemoveJoint(this);
}

void Joint2D::Fields(FieldVisitor& v) {
    v("connectedBody", connectedBody_);
    v("anchor", anchor_, kPoint);
    v("connectedAnchor", connectedAnchor_, kPoint);
    v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
    v("breakForce", breakForce_, kLoad);
    v("breakTorque", breakTorque_, kLoad);
    v("enableCollision", enableCollision_);
    // Loading can replace the anchor or the body, so a connected anchor worked out from the old
    // ones no longer counts as computed.
    if (v.loading()) connectedAnchorComputed_ = false;
}

void Joint2D::OnEnable() {
    connectedAnchorComputed_ = false;
    PhysicsWorld2D::Get().backend().AddJoint(this);
}

void Joint2D::OnDisable() {
    if (slot_) slot_->world->RemoveJoint(this);
}

void Joint2D::OnDestroy() {
    if (slot_) slot_->world->RemoveJoint(this);
}

// Without a slot there is nothing to tell, and the new value just stays in its field.
void Joint2D::Rebuild() {
    if (slot_) slot_->world->JointChanged(*slot_);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    connectedAnchorComputed_ = false;
    Rebuild();
}

void Joint2D::SetAnchor(const glm::vec2& a) {
    if (!Finite(a)) {
        Log::Error(fmt::format("{} on '{}': refused a non-finite anchor", TypeName(), gameObject()->name()));
        return;
    }
    anchor_ = a;
    connectedAnchorComputed_ = false;
    Rebuild();
}

void Joint2D::SetConnectedAnchor(const glm::vec2& a) {
    if (!Finite(a)) {
        Log::Error(fmt::format("{} on '{}': refused a non-finite connected anchor", TypeName(),
                               gameObject()->name()));
        return;
    }
    connectedAnchor_ = a;
    // With auto-configure on, a value set by hand counts as already computed. Changing the anchor
    // or the body, enabling the joint or loading clears the flag again.
    connectedAnchorComputed_ = autoConfigureConnectedAnchor_;
    Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool a) {
    autoConfigureConnectedAnchor_ = a;
    connectedAnchorComputed_ = false;
    Rebuild();
}

void Joint2D::SetBreakForce(float f) {
    // A refused value leaves the old limit in place. No Rebuild follows, so changing a limit does
    // not disturb a live joint.
    if (kLoad.Refuses(this, "breakForce", f)) return;
    breakForce_ = static_cast<float>(kLoad.Accepted(f));
}

void Joint2D::SetBreakTorque(float t) {
    if (kLoad.Refuses(this, "breakTorque", t)) return;
    breakTorque_ = static_cast<float>(kLoad.Accepted(t));
}

void Joint2D::SetEnableCollision(bool e) {
    enableCollision_ = e;
    Rebuild();
}

bool Joint2D::IsConnected() const {
    // A slot can exist without a Box2D joint in it, so both are tested.
    return slot_ && slot_->handle;
}

glm::vec2 Joint2D::reactionForce() const {
    if (!slot_ || !slot_->handle) return glm::vec2(0.0f);
    // Box2D multiplies the step's impulse by the inverse step time: after a step of 0.02 s the
    // factor is 50, so an impulse of 0.1 reads as a force of 5.
    return physics2d_detail::ToGlm(slot_->handle->GetReactionForce(1.0f / slot_->world->lastStep()));
}

float Joint2D::reactionTorque() const {
    if (!slot_ || !slot_->handle) return 0.0f;
    return slot_->handle->GetReactionTorque(1.0f / slot_->world->lastStep());
}

}  // namespace platform
