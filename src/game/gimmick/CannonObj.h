#pragma once
// A cannon: once its stage is live it fires `maxCountOfSpawn` shots from its spawner, one every
// `duration` seconds, each given `power` along the cannon's up axis. The cannon's origin is its muzzle.
#include "framework/placement/Spawner.h"
#include "game/stage/IBaseGimmick.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

class CannonObj : public platform::Component, public IBaseGimmick {
  public:
    PLATFORM_COMPONENT_NAME(CannonObj)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void Active() override;
    void FinishGimmick() override;

    int ShotCount() const { return shotCount; }
    bool IsFiring() const { return firing; }
    // Seconds from the first shot of a round to the first of the next: what a player waits for.
    virtual float CycleSeconds() const { return duration; }

    platform::Ref<Vornik::Spawner> objSpawner;
    int maxCountOfSpawn = 60;
    int power = 0;
    float duration = 0.5f;

  protected:
    virtual platform::Routine Pop();
    // A shot from `spawner`, back at the muzzle; its body, or null.
    platform::Rigidbody* Load(Vornik::Spawner* spawner);
    void Fired(bool key = false);
    int shotCount = 0;

  private:
    platform::Routine Run();
    platform::RoutineId popCor;
    bool firing = false;
};
