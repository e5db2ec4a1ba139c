#pragma once
// A balloon on a short chain that carries a body upwards once its stage is live. Its lift cancels
// the weight of itself, its chain and the body, so what is left is the net lift of floatPower
// (tempPower before the stage is live). It can be tied to another body, letting go of the old one.
#include "game/rope/BaseRope.h"
#include "game/stage/IBaseGimmick.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Routine.h"

namespace platform {
class Rigidbody;
}

class Balloon : public BaseRope, public IBaseGimmick {
  public:
    PLATFORM_COMPONENT_NAME(Balloon)
    // One chain node per this many world units between the balloon and its body.
    static constexpr float kNodeSpacing = 1.4f;

    platform::Ref<platform::Rigidbody> myRb;
    float floatPower = 9.81f;
    float gravity = 0.0f;
    bool isActive = false;
    float tempPower = 0.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnFixedUpdate() override;

    void SpawnHook() override;
    void Active() override;
    void FinishGimmick() override {}
    void Hang() override;
    // Re-ties the chain's end to the body now in hangTargetTrans.
    void CreateNode() override;
    // Lets go of the current body and lifts this one on the same chain.
    void CreateNode(platform::SceneObject* hangTarget) override;

    void PrepareRope();
    platform::Routine SpawnNode();
    // The upward force for one step: the weight of everything the balloon carries, plus its lift.
    float GetPower() const;
    void Float(float deltaTime);

    // Nodes for a chain this long: one per kNodeSpacing units, rounded up, plus addNodePoint.
    int NodeCount(float straightLength, int extraNodes) const override;

  private:
    void BuildChain();
    bool prepared_ = false;
};
