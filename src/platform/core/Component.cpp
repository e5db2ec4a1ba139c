/*
 * Passes a component's requests on to the scene through its owner. The enabled flag is kept here,
 * while the scene is told of its changes and runs the routines, so for a component outside a scene
 * SetEnabled changes just the flag.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace platform {

Component::~Component() = default;

// Needs an owner: unlike the calls below, it does not check for one.
Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (owner_ && owner_->scene() && owner_->live_) owner_->scene()->EnableChanged(this);
}

RoutineId Component::StartRoutine(Routine routine) {
    // This tests the object and not enabled_, so a disabled component gets past it.
    if (!owner_ || !owner_->scene() || !owner_->activeInHierarchy()) {
        Log::Warning(std::string("routine not started: object '") + (owner_ ? owner_->name() : "?") +
                     "' is inactive");
        return {};
    }
    return owner_->scene()->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (owner_ && owner_->scene()) owner_->scene()->StopRoutine(this, id);
}

void Component::StopAllRoutines() {
    if (owner_ && owner_->scene()) owner_->scene()->StopRoutines(this);
}

}  // namespace platform
