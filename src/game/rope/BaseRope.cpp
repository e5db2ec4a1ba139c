#include "game/rope/BaseRope.h"

#include "framework/placement/ObjectPutter.h"
#include "framework/placement/Spawner.h"
#include "game/rope/RopeRenderer.h"
#include "platform/core/SceneObject.h"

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

void BaseRope::Reset() {
    if (ropePointSpawner) ropePointSpawner->DeleteAll();
    if (ropeRenderer) ropeRenderer->Reset();
    // The renderer empties the list it shares with the rope; without one the rope does it.
    if (nodeList) nodeList->clear();
}

void BaseRope::UpdateNodeList(SharedNodeList list) {
    nodeList = list ? std::move(list) : std::make_shared<NodeList>();
    if (ropeRenderer) ropeRenderer->UpdatePos(nodeList);
}
