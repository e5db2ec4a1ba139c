/*
 * Cuts ropes in 3D and in 2D physics along the same path. A box sweep first decides whether a rope
 * is in reach, an overlap query then collects the nodes under the line, and the chosen node is
 * released from its joint, turned into a trigger and hidden. Only then is the rope's renderer told
 * to split there. Nothing is kept between calls, so repeats are filtered within one swipe only.
 */
#include "game/cut/RopeCut.h"

#include <set>

#include "framework/geometry/ObjectSearcher.h"
#include "framework/geometry/VornikMath.h"
#include "framework/placement/BaseEffect.h"
#include "framework/placement/ObjectPutter.h"
#include "game/rope/RopePoint.h"
#include "game/rope/RopeRenderer.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/render/RendererComponent.h"

namespace RopeCut {

namespace {
// Splits the node's rope at it, through the renderer that owns the node.
void SplitAt(platform::SceneObject* node) {
    // The renderer is looked up on the node's parent, and the split is given the id of the object
    // above that renderer. If any link of this chain is absent the rope is not split, though the
    // callers have already hidden the node.
    platform::Transform* parent = node->transform().parent();
    auto* renderer = parent ? parent->gameObject()->GetComponent<RopeRenderer>() : nullptr;
    auto* point = node->GetComponent<RopePoint>();
    if (renderer && point && renderer->transform().parent())
        renderer->Split(point->MyId(), renderer->transform().parent()->gameObject()->GetInstanceID());
}
}  // namespace

int CutRopes(const CutQuery& q) {
    const int ropeMask = platform::Layers::Mask({"Rope"});
    using Vornik::ObjectSearcher;
    // The sweep is a gate: without a hit the result is 0, even if the slab itself would overlap a
    // rope.
    if (!ObjectSearcher::HasObject(ObjectSearcher::Form::Box, q.sweepOrigin, q.sweepHalfExtents,
                                   q.sweepDirection, q.sweepDistance, ropeMask))
        return 0;
    auto colliders = ObjectSearcher::GetObject(ObjectSearcher::Form::Box, q.slabCenter, q.slabHalfExtents,
                                               q.slabEuler, ropeMask);
    if (!colliders || colliders->empty()) return 0;

    // Each rope once per swipe, at the first of its nodes the query returns.
    std::set<int> seen;
    int cut = 0;
    for (platform::Collider* collider : *colliders) {
        if (!collider) continue;
        platform::SceneObject* node = collider->gameObject();
        platform::Transform* parent = node->transform().parent();
        // Nodes under one parent count as one rope; a node without a parent is its own. Nodes with
        // parents 7, 7 and 9 give one cut for 7 and one for 9, so the result is 2.
        int key = parent ? parent->gameObject()->GetInstanceID() : node->GetInstanceID();
        if (!seen.insert(key).second) continue;
        ++cut;

        if (auto* joint = node->GetComponent<platform::HingeJoint>()) joint->SetBreakForce(-1.0f);
        collider->SetIsTrigger(true);
        for (auto* r : node->GetComponents<platform::RendererComponent>()) r->SetEnabled(false);
        // Read before the split, so the effect plays where the node was at the cut, whatever the
        // split does to it.
        glm::vec3 at = node->transform().position();
        SplitAt(node);
        PlayCutEffect(at);
    }
    return cut;
}

void PlayCutEffect(const glm::vec3& at) {
    Vornik::BaseEffect::PutAndPlay(Vornik::ObjectType::CutEffect, at);
}

bool CutRope2D(glm::vec2 start, glm::vec2 center, float angleDeg, float distanceInWorld) {
    const int ropeMask = platform::Layers::Mask({"Rope"});
    using Vornik::ObjectSearcher;
    glm::vec2 dir = Vornik::VornikMath::DegToVec(angleDeg);
    if (!ObjectSearcher::HasObject2d(ObjectSearcher::Form::Box, start, {0.5f, 2.0f}, dir, distanceInWorld,
                                     ropeMask))
        return false;
    auto colliders = ObjectSearcher::GetObjects2d(ObjectSearcher::Form::Box, center, {distanceInWorld, 1.0f},
                                                  dir, 0.0f, angleDeg, ropeMask);
    // Only the first entry is looked at, so a null one there means no cut.
    if (!colliders || colliders->empty() || !colliders->front()) return false;
    platform::Collider2D* collider = colliders->front();
    platform::SceneObject* node = collider->gameObject();
    if (auto* joint = node->GetComponent<platform::HingeJoint2D>()) joint->SetEnabled(false);
    collider->SetIsTrigger(true);
    for (auto* r : node->GetComponents<platform::RendererComponent>()) r->SetEnabled(false);
    SplitAt(node);
    return true;
}

}  // namespace RopeCut
