/*
 * Fires a limited run of shots on a timer. Active starts Run, which wraps the virtual Pop so that
 * the firing flag covers whichever firing pattern a subclass supplies. Load and Fired are the
 * steps Pop shares with subclasses.
 */
#include "game/gimmick/CannonObj.h"

#include "game/gimmick/GimmickTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

PLATFORM_COMPONENT(CannonObj)

void CannonObj::Fields(platform::FieldVisitor& v) {
    v("objSpawner", objSpawner);
    v("maxCountOfSpawn", maxCountOfSpawn);
    v("power", power);
    v("duration", duration);
}

void CannonObj::OnCreate() {
    if (!objSpawner) objSpawner = gameObject()->GetComponent<Vornik::Spawner>();
}

void CannonObj::Active() {
    if (!objSpawner) objSpawner = gameObject()->GetComponent<Vornik::Spawner>();
    // Stops an earlier run first, so two routines never share shotCount.
    StopRoutine(popCor);
    popCor = StartRoutine(Run());
}

void CannonObj::FinishGimmick() {
    StopRoutine(popCor);
    // Cleared here because a stopped Run does not reach its own last line.
    firing = false;
}

platform::Routine CannonObj::Run() {
    firing = true;
    co_await Pop();
    firing = false;
}

platform::Rigidbody* CannonObj::Load(Vornik::Spawner* spawner) {
    platform::SceneObject* shot = spawner ? spawner->Pop() : nullptr;
    if (!shot) return nullptr;
    shot->transform().SetLocalPosition(glm::vec3(0.0f));
    return shot->GetComponent<platform::Rigidbody>();
}

void CannonObj::Fired(bool key) {
    GimmickTrace::Write(*this, "fire", key ? nlohmann::json{{"item", "key"}} : nlohmann::json::object());
}

platform::Routine CannonObj::Pop() {
    // shotCount is not reset by Active, so a restart goes on from it: after 20 of 60 shots, 40 are
    // left.
    while (shotCount < maxCountOfSpawn) {
        // Held as a Ref because the shot may be gone by the next frame; the push is then skipped,
        // but the turn still counts.
        platform::Ref<platform::Rigidbody> rb(Load(objSpawner.get()));
        co_await platform::NextFrame();
        if (rb) rb->AddForce(transform().up() * static_cast<float>(power), platform::ForceMode::VelocityChange);
        ++shotCount;
        Fired();
        co_await platform::Wait(duration);
    }
}
