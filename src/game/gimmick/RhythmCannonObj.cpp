/*
 * Fires shots in bursts from a routine: each place in a burst gets its spawner from SpawnerFor and
 * its body from Load, which is then launched along the cannon's up axis.
 */
#include "game/gimmick/RhythmCannonObj.h"

#include "game/gimmick/RandomSpin.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(RhythmCannonObj)

void RhythmCannonObj::Fields(platform::FieldVisitor& v) {
    CannonObj::Fields(v);
    v("spawnCountOnOnce", spawnCountOnOnce);
    v("repeatDuration", repeatDuration);
    v("isRolling", isRolling);
}

platform::Routine RhythmCannonObj::Pop() {
    // With a maximum of 12 and bursts of 5, bursts start at counts 0, 5 and 10, and the loop ends
    // at 15.
    while (shotCount < maxCountOfSpawn) {
        for (int place = 1; place <= spawnCountOnOnce; ++place) {
            bool isKey = false;
            if (platform::Rigidbody* rb = Load(SpawnerFor(place, isKey))) {
                // Old motion is cleared so that the launch speed comes from power alone.
                rb->SetVelocity(glm::vec3(0.0f));
                rb->SetAngularVelocity(glm::vec3(0.0f));
                rb->AddForce(transform().up() * static_cast<float>(power), platform::ForceMode::VelocityChange);
                if (isRolling && !isKey) rb->AddTorque(RandomSpin::Next(-20, 20), platform::ForceMode::Impulse);
            }
            // Reached even when Load gave no body, so an empty place still takes its time and
            // counts as a shot.
            Fired(isKey);
            co_await platform::Wait(duration);
            ++shotCount;
        }
        co_await platform::Wait(repeatDuration);
    }
}
