#pragma once
// A wind zone: while its stage is live it pushes every balloon inside it along its right axis.
// Balls, pins and anything else that is not a balloon are left alone. A balloon is listed once,
// however many of its colliders are inside, and is let go when the last of them has left.
#include <vector>

#include "framework/placement/BaseEffect.h"
#include "game/stage/IBaseGimmick.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

class WindEffect : public Vornik::BaseEffect, public IBaseGimmick {
  public:
    PLATFORM_COMPONENT_NAME(WindEffect)

    struct TargetInfo {
        int id = 0;  // instance id of the balloon's object
        platform::Ref<platform::Rigidbody> rb;
        int collidersInside = 0;
        TargetInfo(int _id, platform::Rigidbody* _rb);
    };

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

    void Active() override { isActive = true; }
    void FinishGimmick() override { isActive = false; }

    // One step's push: right axis x windPower x dt on every listed balloon.
    void Wind(float dt);
    bool HasTarget(int id) const;
    void RemoveTarget(int id);

    std::vector<TargetInfo> targetList;
    int windPower = 0;
    bool isActive = false;

  private:
    // The balloon's body when `other` is one of a balloon model's colliders, else null.
    static platform::Rigidbody* BalloonBodyOf(platform::Collider* other);
    TargetInfo* Find(int id);
};
