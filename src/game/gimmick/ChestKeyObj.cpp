/*
 * Shows a spinning chest key, lets a body or pin collect it once, and makes it ready again when a
 * pooled key comes back. OnStart handles the first showing and OnEnable the later ones, with the
 * started flag keeping them apart. Both end in Appear, which asks the stage manager whether the
 * key is already held. A touch through OnHittedEnter hands the key to the stage manager and then
 * plays the feedback.
 */
#include "game/gimmick/ChestKeyObj.h"

#include "framework/placement/BaseEffect.h"
#include "framework/vibration/VornikVibration.h"
#include "game/gimmick/GimmickTrace.h"
#include "game/gimmick/Pickup.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

PLATFORM_COMPONENT(ChestKeyObj)

void ChestKeyObj::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("effect", effect);
    v("getEffect", getEffect);
}

// First enabled: once the whole key exists, its effects included.
void ChestKeyObj::OnStart() {
    started = true;
    // The look is the first mesh found under a direct child, so the order of the children decides
    // what spins.
    for (platform::Transform* child : transform().children())
        if (auto* look = child->gameObject()->GetComponentInChildren<platform::MeshRenderer>(true)) {
            model = look->gameObject();
            break;
        }
    Appear();
}

void ChestKeyObj::OnEnable() {
    // The first enable comes before OnStart has found the model, so OnStart does the showing that
    // time.
    if (!started) return;
    if (isCollected) Reset();  // a key cannon's key out of its pool again
    Appear();
}

void ChestKeyObj::Appear() {
    Activate();
    auto* stages = ThisStageManager::Get();
    if (stages && stages->HasChestKey())
        Deactivate();
    else if (effect)
        effect->Play();
}

void ChestKeyObj::OnUpdate() {
    if (!model) return;
    const float angle = kSpinDegreesPerSecond * platform::Time::DeltaTime();
    platform::Transform& t = model->transform();
    // Multiplying on the left turns the key about the world's up axis, however it is tilted; at 50
    // degrees a second, a 0.02 s frame adds 1 degree.
    t.SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * t.rotation());
}

void ChestKeyObj::OnHittedEnter(platform::SceneObject* other) {
    if (isCollected || !Pickup::IsCollector(other)) return;
    // Marked first, so a second collider touching the key cannot collect it twice.
    isCollected = true;
    if (auto* own = gameObject()->GetComponent<platform::Collider>()) own->SetEnabled(false);
    // A key fired as a body stops falling while it flies away.
    if (auto* rb = gameObject()->GetComponent<platform::Rigidbody>()) rb->SetIsKinematic(true);
    if (auto* stages = ThisStageManager::Get()) stages->GetChestKey();
    GimmickTrace::Write(*this, "pickup", {{"item", "chest_key"}});
    Pickup::FlyAway(*this, 0.0f);
    if (effect) effect->Stop();
    if (auto* vibration = Vornik::VornikVibration::Instance())
        vibration->Vibrate(Vornik::VornikVibration::Type::MEDIUM, 0.08f, 2);
    if (getEffect) getEffect->Emit(kGetParticles);
}

// Undoes what collecting changed: the flag, the scale, the collider and the kinematic body.
void ChestKeyObj::Reset() {
    isCollected = false;
    transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* own = gameObject()->GetComponent<platform::Collider>()) own->SetEnabled(true);
    if (auto* rb = gameObject()->GetComponent<platform::Rigidbody>()) rb->SetIsKinematic(false);
}
