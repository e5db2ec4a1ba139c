/*
 * Picks the spawner for each place in a burst and reports through isKey whether it is the key's
 * turn.
 */
#include "game/gimmick/KeyCannonObj.h"

PLATFORM_COMPONENT(KeyCannonObj)

void KeyCannonObj::Fields(platform::FieldVisitor& v) {
    RhythmCannonObj::Fields(v);
    v("keySpawner", keySpawner);
    v("putKeyTimingNum", putKeyTimingNum);
}

Vornik::Spawner* KeyCannonObj::SpawnerFor(int place, bool& isKey) {
    isKey = place == putKeyTimingNum;
    return isKey ? keySpawner.get() : objSpawner.get();
}
