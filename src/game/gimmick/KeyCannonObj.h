#pragma once
// A rhythm cannon that fires a chest key instead of a shot at place `putKeyTimingNum` of each burst.
#include "game/gimmick/RhythmCannonObj.h"

class KeyCannonObj : public RhythmCannonObj {
  public:
    PLATFORM_COMPONENT_NAME(KeyCannonObj)
    void Fields(platform::FieldVisitor& v) override;

    platform::Ref<Vornik::Spawner> keySpawner;
    int putKeyTimingNum = 2;

  protected:
    Vornik::Spawner* SpawnerFor(int place, bool& isKey) override;
};
