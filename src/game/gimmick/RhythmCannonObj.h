#pragma once
// A cannon that fires in bursts of `spawnCountOnOnce` shots, then rests `repeatDuration` seconds.
// The count is checked only before a burst, so the last burst is always whole.
#include "game/gimmick/CannonObj.h"

class RhythmCannonObj : public CannonObj {
  public:
    PLATFORM_COMPONENT_NAME(RhythmCannonObj)
    void Fields(platform::FieldVisitor& v) override;
    float CycleSeconds() const override {
        return duration * static_cast<float>(spawnCountOnOnce) + repeatDuration;
    }

    int spawnCountOnOnce = 5;
    float repeatDuration = 3.0f;
    bool isRolling = true;

  protected:
    platform::Routine Pop() override;
    // The spawner of the shot at this 1-based place in its burst, and whether it is the key.
    virtual Vornik::Spawner* SpawnerFor(int /*place*/, bool& isKey) {
        isKey = false;
        return objSpawner.get();
    }
};
