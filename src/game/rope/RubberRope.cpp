/*
 * Builds a rubber rope from the hook down to the body, setting a fixed anchor on each inner hinge,
 * and hangs the body once the last node is in. The routine builds everything before its pause, so
 * CreateNode can pass the filled nodeList to the renderer at once.
 */
#include "game/rope/RubberRope.h"

#include <algorithm>

#include "game/rope/Rope2DChain.h"
#include "game/rope/RopeGeometry.h"
#include "game/rope/RopeRenderer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/HingeJoint2D.h"

void RubberRope::CreateNode() {
    if (!hangTargetTrans) return;
    StartRoutine(SpawnNode());
    if (ropeRenderer) {
        ropeRenderer->Init(gameObject());
        ropeRenderer->UpdatePos(nodeList);
    }
}

platform::Routine RubberRope::SpawnNode() {
    BuildChain();
    co_await platform::NextFrame();
}

// Needs hangTargetTrans to be set, which CreateNode checks before it starts the routine.
void RubberRope::BuildChain() {
    glm::vec3 b = hangTargetTrans->transform().position();
    glm::vec2 body{b.x, b.y};
    glm::vec2 hook = HookPos();
    float d = glm::length(hook - body);
    int n = Rope2DChain::RubberSegments(d);
    platform::Log::Infof("straightLength:{} distance:{}", d, d / 10.0f);
    transform().SetPosition({hook.x, hook.y, 0.0f});
    // Both ends are included, so n segments ask for n + 1 nodes. The rate passed on falls from 1
    // at the hook to 0 at the body.
    for (int j = 0; j <= n; ++j) {
        float rate = std::clamp(static_cast<float>(j) / static_cast<float>(n), 0.0f, 1.0f);
        PopNode(1.0f - rate, body, hook, myInfo.addLength, kPointDistance);
        if (j == 1) Rope2DChain::TieTop(*nodeList);
    }
    Hang();
}

void RubberRope::PopNode(float rate, glm::vec2 startPos, glm::vec2 endPos, float depth,
                         float distanceOfPoint) {
    platform::SceneObject* node =
        Rope2DChain::Take(ropePointSpawner.get(), RopeGeometry::NodePosition(rate, startPos, endPos, depth),
                          static_cast<int>(nodeList->size()));
    if (!node) return;
    // Exact comparison works here because 0 / n and n / n are exact in floating point, so the end
    // nodes get precisely 1 and 0.
    if (rate == 1.0f || rate == 0.0f) {
        Rope2DChain::DropHinges(node);
    } else if (auto* hinge = node->GetComponent<platform::HingeJoint2D>()) {
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetConnectedAnchor({0.0f, distanceOfPoint});
    }
    if (lastNode) Rope2DChain::Link(lastNode, node);
    lastNode = node;
    nodeList->push_back(node);
}

PLATFORM_COMPONENT(RubberRope)
