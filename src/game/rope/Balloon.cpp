/*
 * Builds a string of nodes between a body and the balloon's hook, hangs the body on it and lifts
 * the balloon with a force on every fixed step. The first enable starts the chain through
 * PrepareRope() and SpawnNode(). Later CreateNode() can hang another body on the same string.
 * Active() only switches which lift GetPower() adds, so the balloon already carries its load
 * before that.
 */
#include "game/rope/Balloon.h"

#include <cmath>

#include "framework/placement/ObjectPutter.h"
#include "game/gimmick/GimmickTrace.h"
#include "game/rope/HangTarget3D.h"
#include "game/rope/RopeGeometry.h"
#include "game/rope/RopeRenderer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

void Balloon::Fields(platform::FieldVisitor& v) {
    BaseRope::Fields(v);
    v("floatPower", floatPower);
    v("tempPower", tempPower);
}

void Balloon::OnCreate() {
    myRb = gameObject()->GetComponent<platform::Rigidbody>();
    // Kept as a positive size, because GetPower() adds weights as an upward force.
    gravity = std::fabs(platform::Physics::gravity().y);
    BaseRope::OnCreate();
}

void Balloon::OnEnable() {
    // The chain is built once; disabling and enabling the balloon again must not spawn a second
    // one.
    if (prepared_) return;
    prepared_ = true;
    PrepareRope();
}

void Balloon::PrepareRope() {
    // BuildChain() reads the body's position without a check of its own, so it relies on this one.
    if (!hangTargetTrans) return;
    StartRoutine(SpawnNode());
    if (isShowRope && ropeRenderer) {
        ropeRenderer->Init(gameObject());
        ropeRenderer->UpdatePos(nodeList);
    }
}

void Balloon::SpawnHook() {
    auto* putter = Vornik::ObjectPutter::Instance();
    platform::SceneObject* model =
        putter ? putter->PutObject(Vornik::SpawnerType::MapObject, Vornik::ObjectType::Balloon, true)
               : nullptr;
    if (!model) return;
    model->transform().SetParent(&transform(), false);
    model->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

int Balloon::NodeCount(float straightLength, int extraNodes) const {
    return RopeGeometry::NodeCount(straightLength, extraNodes, kNodeSpacing);
}

platform::Routine Balloon::SpawnNode() {
    BuildChain();
    co_await platform::NextFrame();
}

void Balloon::BuildChain() {
    glm::vec3 body = hangTargetTrans->transform().position();
    glm::vec2 start{body.x, body.y};
    glm::vec2 top = HookPos();
    // The straight distance from body to hook sets the number of nodes, with addNodePoint as the
    // extra ones.
    int n = NodeCount(glm::length(top - start), addNodePoint);
    transform().SetPosition({top.x, top.y, 0.0f});

    // When the chain cannot be made, the body is not hung and EndChain() is not reached.
    if (!PopChain(n, start, top)) return;
    // The string turns freely: limits of +-5 degrees are written but left off.
    for (auto& node : *nodeList) {
        auto* joint = node ? node->GetComponent<platform::HingeJoint>() : nullptr;
        if (!joint) continue;
        platform::JointLimits l = joint->limits();
        l.min = -5.0f;
        l.max = 5.0f;
        joint->SetLimits(l);
        joint->SetUseLimits(false);
    }
    Hang();
    EndChain();
}

void Balloon::Active() {
    isActive = true;
    GimmickTrace::Write(*this, "lift");
}

void Balloon::Hang() {
    if (!hangTargetTrans) return;
    if (auto* target = hangTargetTrans->GetComponent<HangTarget3D>())
        target->Hang(lastNode, gameObject()->GetInstanceID(), true);
}

// Hangs the current body on the existing last node and puts it in the list's last place, or makes
// it the only entry of an empty list. The renderer then gets the changed list.
void Balloon::CreateNode() {
    if (!hangTargetTrans) return;
    Hang();
    if (nodeList->empty())
        nodeList->push_back(hangTargetTrans);
    else
        nodeList->back() = hangTargetTrans;
    if (ropeRenderer) ropeRenderer->UpdatePos(nodeList);
}

// Moves the string to another body. The old one is released under the same instance id that Hang()
// passed, so the release names this balloon's joint. With a null target the old body is still
// released and nothing new is hung.
void Balloon::CreateNode(platform::SceneObject* hangTarget) {
    if (hangTargetTrans) {
        if (auto* old = hangTargetTrans->GetComponent<HangTarget3D>())
            old->ReleaseJoint(gameObject()->GetInstanceID());
    }
    hangTargetTrans = hangTarget;
    CreateNode();
}

// The weight of the listed nodes and of the balloon itself is cancelled first, so floatPower or
// tempPower is what remains as lift. With gravity 10, nodes of mass 1 and 2 and a balloon of mass
// 1, the force is 30 + 10 plus that power. Entries without a Rigidbody add nothing.
float Balloon::GetPower() const {
    float carried = 0.0f;
    for (const auto& entry : *nodeList) {
        auto* rb = entry ? entry->GetComponent<platform::Rigidbody>() : nullptr;
        if (rb) carried += rb->mass() * gravity;
    }
    float own = myRb ? std::fabs(platform::Physics::gravity().y) * myRb->mass() : 0.0f;
    return carried + own + (isActive ? floatPower : tempPower);
}

void Balloon::Float(float /*deltaTime*/) {
    // The force acts on the balloon alone; the load is lifted through the joints.
    if (myRb) myRb->AddForce({0.0f, GetPower(), 0.0f}, platform::ForceMode::Force);
}

void Balloon::OnFixedUpdate() {
    Float(platform::Time::kFixedDeltaTime);
}

PLATFORM_COMPONENT(Balloon)
