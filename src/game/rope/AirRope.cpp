/*
 * Replaces the way Rope3D hangs a body: the body keeps its speed, a stop judgement is added on
 * request, and the first node's hinge swings without limits.
 */
#include "game/rope/AirRope.h"

#include "game/rope/HangTarget3D.h"
#include "platform/physics/HingeJoint.h"

void AirRope::Fields(platform::FieldVisitor& v) {
    Rope3D::Fields(v);
    v("addStopJudgement", addStopJudgement);
}

void AirRope::Hang() {
    if (!hangTargetTrans) return;
    if (auto* target = hangTargetTrans->GetComponent<HangTarget3D>()) {
        // The body keeps the speed it flew in with.
        target->Hang(lastNode, gameObject()->GetInstanceID(), false);
        if (addStopJudgement) target->AddStopJudgement();
    }
    // Runs even when the target object has no HangTarget3D.
    if (!nodeList->empty() && (*nodeList)[0]) {
        if (auto* joint = (*nodeList)[0]->GetComponent<platform::HingeJoint>()) joint->SetUseLimits(false);
    }
}

PLATFORM_COMPONENT(AirRope)
