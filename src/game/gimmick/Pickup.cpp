/*
 * Decides which objects may collect a pickup and plays the collected show as a chain, where each
 * step's completion callback starts the next and the last one deactivates the pickup. The
 * callbacks hold a Ref and test it first, so a pickup that is gone by then ends the chain quietly.
 */
#include "game/gimmick/Pickup.h"

#include "framework/placement/MapObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Pickup {

bool IsCollector(const platform::SceneObject* other) {
    if (!other) return false;
    // Looked up once, on the first call with a non-null object, and kept for later calls.
    static const int stageObjectLayer = platform::Layers::NameToLayer("StageObject");
    return other->CompareTag("StageObject") || other->CompareTag("Target") || other->layer() == stageObjectLayer;
}

void FlyAway(Vornik::MapObject& pickup, float holdSeconds) {
    const glm::vec3 from = pickup.transform().position();
    platform::Ref<Vornik::MapObject> self(&pickup);
    // Runs alongside the rise for the same time; only the rise carries a callback, so the shrink
    // starts once.
    pickup.UpdateWorldRotation(glm::vec3(0.0f), glm::vec3(0.0f, 360.0f, 0.0f), kRiseSeconds, nullptr);
    pickup.MoveWorldPos(from, from + glm::vec3(0.0f, kRise, 0.0f), kRiseSeconds, [self, holdSeconds] {
        if (!self) return;
        self->ChangeScale(glm::vec3(1.0f), glm::vec3(0.0f), kShrinkSeconds, [self, holdSeconds] {
            if (!self) return;
            if (holdSeconds <= 0.0f) {
                self->Deactivate();
                return;
            }
            // Held at scale zero for a moment before it goes (the scale channel is idle now).
            self->ChangeScale(glm::vec3(0.0f), glm::vec3(0.0f), holdSeconds, [self] {
                if (self) self->Deactivate();
            });
        });
    });
}

}  // namespace Pickup
