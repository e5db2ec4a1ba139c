/*
 * Ties a 2D body to rope nodes with distance joints and removes them again by matching each
 * joint's connected body against a list of nodes. The joints are looked up on the object when
 * needed, so no separate list has to be kept in step.
 */
#include "game/rope/HangTarget.h"

#include <glm/glm.hpp>

#include "framework/placement/BaseEffect.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics2d/DistanceJoint2D.h"
#include "platform/physics2d/PhysicsTypes2D.h"
#include "platform/physics2d/Rigidbody2D.h"

void HangTarget::OnCreate() {
    myRb = gameObject()->GetComponent<platform::Rigidbody2D>();
}

void HangTarget::OnEnable() {
    if (!myRb) return;
    myRb->SetAngularVelocity(0.0f);
    myRb->SetAngularDrag(10.0f);
}

void HangTarget::Hang(platform::SceneObject* node, bool isStop) {
    auto* joint = gameObject()->AddComponent<platform::DistanceJoint2D>();
    joint->SetConnectedBody(node ? node->GetComponent<platform::Rigidbody2D>() : nullptr);
    joint->SetMaxDistanceOnly(true);
    // Stilled at the moment of tying, so speed from before doesn't swing the rope.
    if (isStop && myRb) {
        myRb->SetVelocity({0.0f, 0.0f});
        myRb->SetAngularVelocity(0.0f);
    }
}

void HangTarget::ReleaseJoints(const NodeList& nodes) {
    for (auto* joint : gameObject()->GetComponents<platform::DistanceJoint2D>()) {
        platform::Rigidbody2D* held = joint->connectedBody();
        for (const auto& node : nodes) {
            // A joint connected to nothing, or to a body outside the list, is kept.
            if (!node || !held || held->gameObject() != node.get()) continue;
            // Disabled first, so it stops holding even if the destruction takes effect later.
            joint->SetEnabled(false);
            platform::Destroy(joint);
            // One match is enough; going on could destroy the same joint twice.
            break;
        }
    }
}

void HangTarget::OnContactEnter2D(const platform::Collision2D& coll) {
    if (!coll.gameObject || coll.gameObject->tag() != "Block" || !myRb) return;
    if (glm::length(myRb->velocity()) < kHitEffectSpeed) return;
    // Without a contact point the effect appears at the body's centre.
    glm::vec2 at = coll.contactCount() > 0 ? coll.GetContact(0).point : glm::vec2(transform().position());
    Vornik::BaseEffect::PutAndPlay(Vornik::ObjectType::CollisionEffect, glm::vec3(at, 0.0f));
}

PLATFORM_COMPONENT(HangTarget)
