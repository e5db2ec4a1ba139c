/*
 * Shows a spinning lucky box and lets a body or pin collect it once. The first OnEnable decides
 * whether the box is shown, OnUpdate turns the model, and OnHittedEnter records the find with the
 * stage manager before the box flies away.
 */
#include "game/gimmick/LuckyBoxObj.h"

#include "framework/placement/BaseEffect.h"
#include "game/gimmick/GimmickTrace.h"
#include "game/gimmick/Pickup.h"
#include "game/stage/ThisStageManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

PLATFORM_COMPONENT(LuckyBoxObj)

void LuckyBoxObj::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("model", model);
    v("getEffect", getEffect);
}

void LuckyBoxObj::OnEnable() {
    // Visibility is decided once; later enables leave the box as it is.
    if (started) return;
    started = true;
    Activate();
    if (auto* stages = ThisStageManager::Get(); stages && stages->CanHideLuckyBox()) Deactivate();
}

void LuckyBoxObj::OnUpdate() {
    if (!model) return;
    const float angle = kSpinDegreesPerSecond * platform::Time::DeltaTime();
    platform::Transform& t = model->transform();
    // The turn is about the world's up axis: 40 degrees a second over a 0.025 s frame is 1 degree.
    t.SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)) * t.rotation());
}

void LuckyBoxObj::OnHittedEnter(platform::SceneObject* other) {
    if (isCollected || !Pickup::IsCollector(other)) return;
    // Marked before the rest, so another touch is ignored while the box is still flying away.
    isCollected = true;
    if (auto* own = gameObject()->GetComponent<platform::Collider>()) own->SetEnabled(false);
    if (auto* stages = ThisStageManager::Get()) stages->GetLuckyBox();
    GimmickTrace::Write(*this, "pickup", {{"item", "lucky_box"}});
    Pickup::FlyAway(*this, kHoldSeconds);
    if (getEffect) getEffect->Emit(kGetParticles);
}
