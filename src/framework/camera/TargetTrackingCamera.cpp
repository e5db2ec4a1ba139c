/*
 * Hands the tracker to the camera provider when first enabled and subscribes to the goal event,
 * which turns following off. A provider or game manager that comes back null is skipped.
 */
#include "framework/camera/TargetTrackingCamera.h"

#include "framework/camera/CameraProvider.h"
#include "framework/input/ActorState.h"
#include "framework/lifecycle/GameManager.h"

namespace Vornik {

PLATFORM_COMPONENT(TargetTrackingCamera)

void TargetTrackingCamera::Fields(platform::FieldVisitor& v) {
    TargetTracker::Fields(v);
    v("diffPos", diffPos);
    v("playerProvider", playerProvider);
}

void TargetTrackingCamera::OnEnable() {
    // Later enablings stop here; otherwise each would add another goal handler.
    if (registered) return;
    registered = true;
    if (auto* provider = CameraProvider::Instance()) provider->UpdateTracker(this);
    // Held weakly: a tracker gone before the goal is simply skipped.
    platform::Ref<TargetTrackingCamera> self(this);
    if (auto* game = GameManager::Instance())
        game->OnGoal.Add([self] {
            if (self) self->UpdateIsTrack(false);
        });
}

}  // namespace Vornik
