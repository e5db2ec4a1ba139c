/*
 * Builds a short 2D chain from hook to body in one go and can later cut it in two. Building and
 * cutting both take nodes through PopNode and join them with the Rope2DChain helpers, with
 * lastNode marking where the next link goes. A cut makes a separate list for the upper part and
 * hands that over at the end, so the old list stays whole while it is being searched.
 */
#include "game/rope/StraightRope.h"

#include <algorithm>

#include "framework/placement/Spawner.h"
#include "game/rope/Rope2DChain.h"
#include "game/rope/RopeGeometry.h"
#include "game/rope/RopePoint.h"
#include "game/rope/RopeRenderer.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"

void StraightRope::CreateNode() {
    if (!hangTargetTrans) return;
    glm::vec3 b = hangTargetTrans->transform().position();
    glm::vec2 body{b.x, b.y};
    glm::vec2 hook = HookPos();
    float d = glm::length(hook - body);
    int m = Rope2DChain::StraightSegments(d);
    transform().SetPosition({hook.x, hook.y, 0.0f});
    // A distance of 4 gives 5 segments, so six nodes at rates 1, 0.8, 0.6, 0.4, 0.2 and 0. TieTop
    // has to wait for j == 1 because it joins the first two nodes.
    for (int j = 0; j <= m; ++j) {
        PopNode(1.0f - std::clamp(static_cast<float>(j) / static_cast<float>(m), 0.0f, 1.0f), body, hook,
                myInfo.addLength);
        if (j == 1) Rope2DChain::TieTop(*pointList);
    }
    Hang();
    if (ropeRenderer) {
        ropeRenderer->Init(gameObject());
        ropeRenderer->UpdatePos(pointList);
    }
    // Measured on the straight distance, not along the sag; a rope of exactly 7 keeps the nodes'
    // own radius.
    if (d > kWideNodeLength) {
        for (auto& node : *pointList)
            if (auto* circle = node ? node->GetComponent<platform::CircleCollider2D>() : nullptr)
                circle->SetRadius(kWideNodeRadius);
    }
}

void StraightRope::PopNode(float rate, glm::vec2 startPos, glm::vec2 endPos, float depth,
                           float /*distanceOfPoint*/) {
    platform::SceneObject* node = PopNode(RopeGeometry::NodePosition(rate, startPos, endPos, depth));
    // When no node comes, lastNode stays put, so the next node links to the last one that did.
    if (!node) return;
    // The ends have no hinge of their own; inner nodes hinge to the next node down.
    if (rate == 1.0f || rate == 0.0f) Rope2DChain::DropHinges(node);
    if (lastNode) Rope2DChain::Link(lastNode, node);
    lastNode = node;
    pointList->push_back(node);
}

// The id is the list's present size, so nodes are numbered from 0 at the hook while the rope is
// built.
platform::SceneObject* StraightRope::PopNode(glm::vec2 pos) {
    return Rope2DChain::Take(ropePointSpawner.get(), pos, static_cast<int>(pointList->size()));
}

void StraightRope::SplitRope(int id, float rate) {
    size_t k = pointList->size();
    for (size_t i = 0; i < pointList->size(); ++i) {
        auto* point = (*pointList)[i] ? (*pointList)[i]->GetComponent<RopePoint>() : nullptr;
        if (point && point->MyId() == id) {
            k = i;
            break;
        }
    }
    // Node k is left out of the upper part: a cut at id 2 keeps nodes 0 and 1, and the new end
    // node takes the place after them.
    auto upper = std::make_shared<NodeList>(
        pointList->begin(), pointList->begin() + static_cast<long>(std::min(k, pointList->size())));
    glm::vec2 cross{0.0f};
    if (k + 1 < pointList->size() && (*pointList)[k] && (*pointList)[k + 1]) {
        glm::vec3 a = (*pointList)[k]->transform().position(),
                  b = (*pointList)[k + 1]->transform().position();
        // The fraction runs from node k towards node k + 1: with heights 4 and 3 and a rate of
        // 0.25 the cut is at 3.75.
        cross = glm::mix(glm::vec2(a), glm::vec2(b), rate);
    }
    // The part from k on lets go of the stub: no hinge below may still hold a node above.
    for (size_t i = k; i < pointList->size(); ++i) {
        if (!(*pointList)[i]) continue;
        // Links made while building point downwards; the hinge TieTop adds to node 1 points up at
        // node 0. That one matters when the cut is at node 1, where it would keep the falling part
        // on the hook.
        for (auto* hinge : (*pointList)[i]->GetComponents<platform::HingeJoint2D>()) {
            platform::Rigidbody2D* held = hinge->connectedBody();
            bool holdsStub = false;
            for (auto& above : *upper)
                holdsStub = holdsStub || (above && held && held->gameObject() == above.get());
            if (holdsStub) hinge->SetEnabled(false);
        }
    }
    platform::SceneObject* end = PopNode(cross);
    if (end) {
        Rope2DChain::DropHinges(end);
        // Linking points the hinge of the last kept node at the new end instead of node k, which
        // is what lets node k go.
        if (!upper->empty()) Rope2DChain::Link(upper->back(), end);
        lastNode = end;
        upper->push_back(end);
    }
    if (ropeRenderer) {
        ropeRenderer->Init(gameObject());
        ropeRenderer->UpdatePos(pointList);
    }
    UpdateNodeList(upper);
}

PLATFORM_COMPONENT(StraightRope)
