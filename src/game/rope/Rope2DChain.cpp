/*
 * Building blocks for ropes made of hinged 2D bodies: a segment count from the length, then nodes
 * taken from a spawner and joined from the top down. The functions keep no state of their own, so
 * the caller holds the list and the order. Null nodes are passed over quietly, so a spawner that
 * runs dry gives a shorter chain.
 */
#include "game/rope/Rope2DChain.h"

#include <cmath>

#include "framework/placement/Spawner.h"
#include "game/rope/RopePoint.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace Rope2DChain {

int StraightSegments(float length) {
    return length < 4.5f ? 5 : 8;
}

int RubberSegments(float length) {
    if (length < 4.0f) return 10;
    // The cast drops the fraction: length 5 gives 10 + 5 * 1 * 0.5 = 12.5, so 12. Just under 6 it
    // gives 14, and 6 itself jumps to 20.
    if (length < 6.0f) return static_cast<int>(std::trunc(10.0f + (15.0f - 10.0f) * (length - 4.0f) * 0.5f));
    return 20;
}

platform::SceneObject* Take(Vornik::Spawner* spawner, glm::vec2 pos, int id) {
    platform::SceneObject* node = spawner ? spawner->Pop() : nullptr;
    if (!node) return nullptr;
    node->transform().SetPosition({pos.x, pos.y, 0.0f});
    if (auto* point = node->GetComponent<RopePoint>()) point->Init(id);
    return node;
}

void Link(platform::SceneObject* above, platform::SceneObject* node) {
    if (!above || !node) return;
    if (auto* hinge = above->GetComponent<platform::HingeJoint2D>())
        hinge->SetConnectedBody(node->GetComponent<platform::Rigidbody2D>());
}

void DropHinges(platform::SceneObject* node) {
    if (!node) return;
    for (auto* hinge : node->GetComponents<platform::HingeJoint2D>()) {
        hinge->SetEnabled(false);
        platform::Destroy(hinge);
    }
}

void TieTop(const NodeList& nodes) {
    if (nodes.size() < 2 || !nodes[0] || !nodes[1]) return;
    auto* hinge = nodes[1]->AddComponent<platform::HingeJoint2D>();
    hinge->SetConnectedBody(nodes[0]->GetComponent<platform::Rigidbody2D>());
    if (auto* top = nodes[0]->GetComponent<platform::Rigidbody2D>())
        top->SetBodyType(platform::RigidbodyType2D::Kinematic);
}

}  // namespace Rope2DChain
