// Joints: hinge and distance joints between bodies or to the world, and breaking under load.
#include "platform/physics2d/detail/Box2DWorld.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/DistanceJoint2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/Joint2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform::physics2d_detail {

using physics_detail::Finite;
using physics_detail::ObjectName;

// Unlinks the joint from its bodies and wakes them, since a sleeping body that hung from it would
// otherwise stay in the air. Without a handle it does nothing, so repeated calls are harmless. It
// changes the bodies' joint lists, so a caller must not be iterating over those.
void Box2DWorld::DestroyJoint(Joint2DSlot& j) {
    if (!j.handle) return;
    if (j.a) {
        std::erase(j.a->joints, &j);
        j.a->body->SetAwake(true);
    }
    // b is null for a joint to the world.
    if (j.b) {
        std::erase(j.b->joints, &j);
        j.b->body->SetAwake(true);
    }
    world_->DestroyJoint(j.handle);
    j.handle = nullptr;
    j.a = j.b = nullptr;
}

// Creates the Box2D joint from the present poses of the bodies. Each early return leaves the
// handle null and links nothing, so a later attempt starts afresh. The slot must have no handle on
// entry; RebuildJoint sees to that.
void Box2DWorld::BuildJoint(Joint2DSlot& j) {
    Joint2D* joint = j.joint;
    Rigidbody2D* rbA = joint->gameObject()->GetComponent<Rigidbody2D>();
    if (!rbA || !rbA->slot_) {
        // Logged at most once per slot. A body that exists but has not joined the world is waited
        // for silently, and AddBody marks the joint again.
        if (!rbA && !j.reportedMissingBody)
            Log::Error(fmt::format("{} on '{}' needs a Rigidbody2D on the same object", joint->TypeName(),
                                   ObjectName(joint)));
        j.reportedMissingBody = true;
        return;
    }
    Rigidbody2D* rbB = joint->connectedBody();
    Body2DSlot* A = rbA->slot_;
    Body2DSlot* B = rbB ? rbB->slot_ : nullptr;
    if (rbB && !B) return;  // waits until the connected body is in the world
    // A is not null here, so a joint to the world, with B null, does not match.
    if (A == B) {
        Log::Error(
            fmt::format("{} on '{}' is connected to its own body", joint->TypeName(), ObjectName(joint)));
        return;
    }
    glm::vec3 aw = joint->transform().TransformPoint(glm::vec3(joint->anchor_, 0.0f));
    glm::vec2 anchorWorld(aw.x, aw.y);
    // Computed once, so a rebuild keeps the first attachment instead of taking one from where the
    // bodies have since moved. With the anchor at world (2, 3) and an unturned, unscaled connected
    // body at (1, 1), it stores (1, 2).
    if (joint->autoConfigureConnectedAnchor_ && !joint->connectedAnchorComputed_) {
        glm::vec3 local = rbB ? rbB->transform().InverseTransformPoint(aw) : aw;
        joint->connectedAnchor_ = glm::vec2(local.x, local.y);
        joint->connectedAnchorComputed_ = true;
    }
    // Without a connected body the stored anchor is already a world point.
    glm::vec2 connectedWorld = joint->connectedAnchor_;
    if (rbB) {
        glm::vec3 cw = rbB->transform().TransformPoint(glm::vec3(joint->connectedAnchor_, 0.0f));
        connectedWorld = glm::vec2(cw.x, cw.y);
    }
    if (!Finite(anchorWorld) || !Finite(connectedWorld)) {
        Log::Error(
            fmt::format("{} on '{}': refused a non-finite anchor", joint->TypeName(), ObjectName(joint)));
        return;
    }
    b2Body* bodyA = B ? B->body : ground_;  // Box2D's A is the connection, B the joint's own body
    b2Body* bodyB = A->body;
    if (auto* hinge = dynamic_cast<HingeJoint2D*>(joint)) {
        b2RevoluteJointDef d;
        d.bodyA = bodyA;
        d.bodyB = bodyB;
        d.localAnchorA = bodyA->GetLocalPoint(ToB2(connectedWorld));
        d.localAnchorB = bodyB->GetLocalPoint(ToB2(anchorWorld));
        // The relative angle at build time counts as zero. With A at 10 degrees and B at 30,
        // limits of -45 and 45 let B stand between -25 and 65 degrees from A.
        d.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
        // Limits whose max is below their min are left off, and the hinge turns freely.
        d.enableLimit = hinge->useLimits_ && hinge->limits_.max >= hinge->limits_.min;
        d.lowerAngle = glm::radians(hinge->limits_.min);
        d.upperAngle = glm::radians(hinge->limits_.max);
        d.enableMotor = hinge->useMotor_;
        d.motorSpeed = glm::radians(hinge->motor_.motorSpeed);
        d.maxMotorTorque = hinge->motor_.maxMotorTorque;
        d.collideConnected = joint->enableCollision_;
        d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
        j.handle = world_->CreateJoint(&d);
    } else if (auto* dist = dynamic_cast<DistanceJoint2D*>(joint)) {
        // Measured once, like the connected anchor, so a rebuild does not adopt a stretched or
        // slack length.
        if (dist->autoConfigureDistance_ && !dist->distanceComputed_) {
            dist->distance_ = glm::length(anchorWorld - connectedWorld);
            dist->distanceComputed_ = true;
        }
        b2DistanceJointDef d;
        d.bodyA = bodyA;
        d.bodyB = bodyB;
        d.localAnchorA = bodyA->GetLocalPoint(ToB2(connectedWorld));
        d.localAnchorB = bodyB->GetLocalPoint(ToB2(anchorWorld));
        // Anchors at the same point would give a length of zero, hence the floor.
        d.length = std::max(dist->distance_, b2_linearSlop);
        // With stiffness zero there is no spring and the limits alone hold the bodies. At distance
        // 3, maxDistanceOnly_ acts as a rope, free from the slop up to 3; otherwise both limits
        // are 3 and it is a rod.
        d.minLength = dist->maxDistanceOnly_ ? b2_linearSlop : d.length;
        d.maxLength = d.length;
        d.stiffness = 0;
        d.damping = 0;
        d.collideConnected = joint->enableCollision_;
        d.userData.pointer = reinterpret_cast<uintptr_t>(&j);
        j.handle = world_->CreateJoint(&d);
    } else {
        // Another kind of joint gets no handle and is linked to no body.
        return;
    }
    // The slot's a is the joint's own body, the reverse of Box2D's bodyA. Linking waits until the
    // handle exists, because DestroyJoint skips slots without one.
    j.a = A;
    j.b = B;
    A->joints.push_back(&j);
    if (B) B->joints.push_back(&j);
    bodyA->SetAwake(true);
    bodyB->SetAwake(true);
}

// A joint whose settings or bodies changed, unless it broke meanwhile.
void Box2DWorld::RebuildJoint(Joint2DSlot& j) {
    if (j.broken) return;
    DestroyJoint(j);
    BuildJoint(j);
}

// The broken flag makes MarkJointDirty and RebuildJoint pass the joint over, so a change to its
// bodies does not bring it back. Box2D forbids destroying joints inside Step, so this must be
// called outside it.
void Box2DWorld::BreakJoint(Joint2DSlot& j, float force) {
    DestroyJoint(j);
    j.broken = true;
    breaks_.Add(j.joint, force);
}

}  // namespace platform::physics2d_detail
