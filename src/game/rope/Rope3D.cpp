/*
 * Builds a rope of 3D hinges between a hanging body and its hook, then sets how far each joint may
 * bend and hangs the body on the last node. CreateNode relies on the routine doing all its
 * building before its first pause, because it hands nodeList to the renderer straight afterwards.
 */
#include "game/rope/Rope3D.h"

#include <algorithm>

#include "framework/placement/Spawner.h"
#include "game/rope/HangTarget3D.h"
#include "game/rope/LastRopePoint.h"
#include "game/rope/RopeGeometry.h"
#include "game/rope/RopePoint.h"
#include "game/rope/RopeRenderer.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

void Rope3D::Fields(platform::FieldVisitor& v) {
    BaseRope::Fields(v);
    v("isSwingInfinity", isSwingInfinity);
}

void Rope3D::CreateNode() {
    if (!hangTargetTrans) return;
    StartRoutine(SpawnNode());
    if (isShowRope && ropeRenderer) {
        ropeRenderer->Init(gameObject());
        ropeRenderer->UpdatePos(nodeList);
    }
}

platform::Routine Rope3D::SpawnNode() {
    BuildChain();
    co_await platform::NextFrame();
}

void Rope3D::BuildChain() {
    glm::vec3 body = hangTargetTrans->transform().position();
    glm::vec2 start{body.x, body.y};
    glm::vec2 hook = HookPos();
    float straightLength = glm::length(hook - start);
    int n = NodeCount(straightLength, addNodePoint);
    transform().SetPosition({hook.x, hook.y, 0.0f});

    // Without a chain there is nothing to limit or hang, so neither Hang nor EndChain runs.
    if (!PopChain(n, start, hook)) return;

    // Stiffness along the chain: the curve runs from the hook (0) to the body (1).
    int count = static_cast<int>(nodeList->size());
    // The index is divided by the count, so the last node stays short of 1: four nodes read the
    // curve at 0, 0.25, 0.5 and 0.75. A curve value of 0.5 gives limits of -92.5 and 92.5 degrees.
    for (int i = 0; i < count; ++i) {
        platform::SceneObject* node = (*nodeList)[i];
        if (!node) continue;
        auto* joint = node->GetComponent<platform::HingeJoint>();
        if (!joint) continue;
        auto limits =
            RopeGeometry::StiffnessLimits(curve.Evaluate(RopeGeometry::StiffnessParameter(i, count)));
        // Starts from the joint's present limits so that only min and max change.
        platform::JointLimits l = joint->limits();
        l.min = limits.min;
        l.max = limits.max;
        joint->SetUseLimits(true);
        joint->SetLimits(l);
    }

    if (isSwingInfinity && lastNode) {
        auto* last = lastNode->AddComponent<LastRopePoint>();
        OnAddedLastRopePoint(*last);
    }
    Hang();
    EndChain();
}

void Rope3D::Hang() {
    if (!hangTargetTrans) return;
    if (auto* target = hangTargetTrans->GetComponent<HangTarget3D>())
        target->Hang(lastNode, gameObject()->GetInstanceID(), true);
}

PLATFORM_COMPONENT(Rope3D)
