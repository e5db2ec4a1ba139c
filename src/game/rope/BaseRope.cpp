/*
 * Builds, hangs and resets the node chain that the rope kinds share. PopChain refuses an oversized
 * chain, then calls PopNode from the hook downwards; each new node is hinged to lastNode and takes
 * its place. Once the chain is complete, Hang ties the body to lastNode, so it has to come after
 * the nodes, and EndChain then closes the list with the body. The node list is shared with the
 * renderer, which is why a new list is handed to both.
 */
#include "game/rope/BaseRope.h"

#include <fmt/format.h>

#include "framework/placement/ObjectPutter.h"
#include "framework/placement/Spawner.h"
#include "game/rope/HangTarget.h"
#include "game/rope/RopeGeometry.h"
#include "game/rope/RopePoint.h"
#include "game/rope/RopeRenderer.h"
#include "game/stage/StageLimits.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

void BaseRope::Fields(platform::FieldVisitor& v) {
    v("ropePointSpawner", ropePointSpawner);
    v("ropeRenderer", ropeRenderer);
    v("hangTargetTrans", hangTargetTrans);
    v("myInfo", myInfo);
    v("isShowRope", isShowRope);
    v("addNodePoint", addNodePoint);
    v("curve", curve);
    v("isSpawnHook", isSpawnHook);
}

void BaseRope::OnCreate() {
    // The chain starts from the rope object itself, so the first node popped is hinged to the
    // hook's own body.
    lastNode = gameObject();
    if (isSpawnHook) SpawnHook();
}

glm::vec2 BaseRope::HookPos() const {
    glm::vec3 p = transform().position();
    return {p.x, p.y};
}

void BaseRope::SpawnHook() {
    auto* putter = Vornik::ObjectPutter::Instance();
    if (!putter) return;
    platform::SceneObject* hook =
        putter->PutObject(Vornik::SpawnerType::MapObject, Vornik::ObjectType::BaseHook, true);
    if (!hook) return;
    hook->transform().SetParent(&transform(), false);
    // Just behind the rope's plane, so the line is drawn over it. Much further back, the view's
    // perspective moved it off the rope's end: up, and sideways on the outer hooks.
    hook->transform().SetLocalPosition({0.0f, 0.0f, kHookDepth});
    hook->transform().SetLocalScale(glm::vec3(1.6f));
}

void BaseRope::CreateNode(platform::SceneObject* target) {
    hangTargetTrans = target;
    CreateNode();
}

void BaseRope::Hang() {
    if (!hangTargetTrans) return;
    if (auto* target = hangTargetTrans->GetComponent<HangTarget>()) target->Hang(lastNode, true);
}

// Since lastNode is kept, it has to be pointed back at the rope object before a rebuild, or the
// new first node would not be hinged to the hook.
void BaseRope::Reset() {
    if (ropePointSpawner) ropePointSpawner->DeleteAll();
    if (ropeRenderer) ropeRenderer->Reset();
    // The renderer empties the list it shares with the rope; without one the rope does it.
    if (nodeList) nodeList->clear();
}

void BaseRope::UpdateNodeList(SharedNodeList list) {
    // A null list becomes an empty one, because PopNode and EndChain use nodeList without testing
    // it.
    nodeList = list ? std::move(list) : std::make_shared<NodeList>();
    if (ropeRenderer) ropeRenderer->UpdatePos(nodeList);
}

void BaseRope::PopNode(float rate, glm::vec2 startPos, glm::vec2 endPos, float depth,
                       float /*distanceOfPoint*/) {
    glm::vec2 p = RopeGeometry::NodePosition(rate, startPos, endPos, depth);
    if (!ropePointSpawner) return;
    platform::SceneObject* node = ropePointSpawner->Pop();
    if (!node) return;
    node->transform().SetPosition({p.x, p.y, 0.0f});
    // The size is read before the push, so the number matches the node's place in the list: 0 for
    // the first node, 2 for the third.
    if (auto* point = node->GetComponent<RopePoint>()) point->Init(static_cast<int>(nodeList->size()));
    if (lastNode) {
        if (auto* joint = node->GetComponent<platform::HingeJoint>())
            joint->SetConnectedBody(lastNode->GetComponent<platform::Rigidbody>());
    }
    lastNode = node;
    nodeList->push_back(node);
}

int BaseRope::NodeCount(float straightLength, int extraNodes) const {
    return RopeGeometry::NodeCount(straightLength, extraNodes);
}

bool BaseRope::PopChain(int n, glm::vec2 body, glm::vec2 hook) {
    // Tested before anything is popped, so a refused chain leaves the list and lastNode as they
    // were.
    if (n > StageLimits::maxRopeNodes) {
        platform::Log::Error(fmt::format("rope '{}' would need {} nodes from its hook to its body (at most {}): "
                                         "left unbuilt",
                                         gameObject()->name(), n, StageLimits::maxRopeNodes));
        return false;
    }
    bool first = true;
    for (float rate : RopeGeometry::NodeParameters(n)) {
        PopNode(rate, body, hook, myInfo.addLength);
        // The list can still be empty here, as PopNode adds nothing without a spawner or a node
        // from it.
        if (first && !nodeList->empty()) {
            if (auto* joint = (*nodeList)[0]->GetComponent<platform::HingeJoint>())
                joint->SetAnchor({0, 0, 0});
        }
        first = false;
    }
    return true;
}

void BaseRope::EndChain() {
    // The body is pushed even when it is null, so the entry before the last is still the final
    // rope node; the loop skips null entries.
    nodeList->push_back(hangTargetTrans);
    for (auto& entry : *nodeList) {
        if (!entry) continue;
        if (auto* sphere = entry->GetComponent<platform::SphereCollider>()) sphere->SetRadius(1.0f);
    }
}
