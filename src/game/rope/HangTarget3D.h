#pragma once
// A body that ropes can hold: it keeps one joint per rope, lets go of one per cut rope, knows
// whether it still hangs or rests on a block, takes pushes, and plays the hit feedback when it
// strikes a block or a pin.
#include <vector>

#include <glm/glm.hpp>

#include "game/rope/JointInfo.h"
#include "game/stage/StageObject.h"
#include "platform/core/ComponentRegistry.h"

namespace platform {
class Rigidbody;
struct Collision;
}  // namespace platform

class HangTarget3D : public StageObject {
  public:
    PLATFORM_COMPONENT_NAME(HangTarget3D)
    platform::Ref<platform::Rigidbody> myRb;
    std::vector<JointInfo> jointList;
    float radius = 1.8f;
    bool hasStopJudgement = false;

    bool HasStopJudgement() const { return hasStopJudgement; }

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnContactEnter(const platform::Collision& coll) override;

    virtual void Init() {}
    // Hinges the body to a rope's last node; `id` is the rope object's instance id.
    void Hang(platform::SceneObject* node, int id, bool isStop);
    // Lets go of the joint of the rope with this id (the first one found).
    void ReleaseJoint(int id);
    // Cuts every rope that holds the body.
    void ReleaseAll();
    // Called when the last joint is gone.
    virtual void ReleasedAll() {}
    bool IsHang() const;
    bool IsLand() const;

    void Push(const glm::vec3& direction, float power, bool addStopJudgement,
              bool eraseStopJudgement) override;
    void AddStopJudgement();
    void EraseStopJudgement();
    void ReleasedStopJudgement() { hasStopJudgement = false; }

    virtual void OnCollideToBlock(const platform::Collision& coll);
    virtual void OnCollideToTarget(const platform::Collision& coll);

  protected:
    // The hit feedback: an effect of that kind at the first contact point, scaled when asked.
    void PlayHitEffect(const platform::Collision& coll, Vornik::ObjectType type, float scale = 1.0f);
    static void HeavyVibrate();
    static void ShakeCamera(float size, float duration);
};
