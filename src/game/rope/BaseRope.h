#pragma once
// A rope: a chain of small jointed bodies, the nodes, from a fixed hook down to a hanging body.
// The rope object stands at the hook; its child carries the renderer and the node spawner, so
// every node is a child of the renderer's object.
#include <glm/glm.hpp>

#include "game/rope/HookInfo.h"
#include "game/rope/NodeList.h"
#include "game/rope/RopeInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"

class RopeRenderer;
namespace Vornik {
class Spawner;
}

class BaseRope : public platform::Component {
  public:
    // A stage's description of one rope has the same fields as a hook's.
    using StageInfo = HookInfo;
    // How far behind the rope object the hook model sits.
    static constexpr float kHookDepth = 0.08f;

    platform::Ref<platform::SceneObject> lastNode;
    platform::Ref<Vornik::Spawner> ropePointSpawner;
    platform::Ref<RopeRenderer> ropeRenderer;
    platform::Ref<platform::SceneObject> hangTargetTrans;
    RopeInfo myInfo;
    bool isShowRope = true;
    int addNodePoint = 0;
    platform::AnimationCurve curve;
    bool isSpawnHook = true;
    SharedNodeList nodeList = std::make_shared<NodeList>();

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    // Where the rope is fixed: the rope object's (x, y).
    glm::vec2 HookPos() const;

    // Nodes a chain of this straight length gets: one per unit, rounded up, plus addNodePoint.
    virtual int NodeCount(float straightLength, int extraNodes) const;

    virtual void SpawnHook();
    virtual void CreateNode() {}
    virtual void CreateNode(platform::SceneObject* target);
    virtual void SplitRope(int /*id*/, float /*rate*/) {}
    // The 2D form: ties the body's HangTarget to the last node; 3D ropes hinge it instead.
    virtual void Hang();

    // Back to unbuilt: every node destroyed, nothing drawn. The body and lastNode are kept.
    void Reset();
    // Hands the rope (and its renderer) a new chain, after a split.
    void UpdateNodeList(SharedNodeList list);

  protected:
    // One node of a 3D chain at `rate` on the sagging curve from the body (0) up to the hook (1),
    // hinged to the node before it (the rope object's body for the first).
    void PopNode(float rate, glm::vec2 startPos, glm::vec2 endPos, float depth, float distanceOfPoint = 0.0f);
    // The n nodes of a 3D chain from the hook down towards the body, node 0 hinged at its centre.
    // A chain over a stage's rope-node limit is left unbuilt with an error (false): a body moved
    // far off or a huge addNodePoint would otherwise stall the game building it.
    bool PopChain(int n, glm::vec2 body, glm::vec2 hook);
    // After the body is hung: the body closes the list, and every sphere collider on it gets radius 1.
    void EndChain();
};
