/*
 * Turns an entering body or pin into a call on each linked target. OnHittedEnter filters by tag
 * and by the one-shot state, then OnSwitch does the firing; isSwitch links the two by recording
 * that the switch has fired.
 */
#include "game/gimmick/BaseSwitcher.h"

#include "game/gimmick/BaseSwitchTarget.h"
#include "game/gimmick/GimmickTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

PLATFORM_COMPONENT(BaseSwitcher)

void BaseSwitcher::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("switchTargetList", switchTargetList);
    v("isOneOnly", isOneOnly);
    v("isSwitch", isSwitch);
}

void BaseSwitcher::OnHittedEnter(platform::SceneObject* other) {
    if (!other || !(other->CompareTag("StageObject") || other->CompareTag("Target"))) return;
    if (isOneOnly && isSwitch) return;
    OnSwitch();
}

void BaseSwitcher::OnSwitch() {
    // Set before any target reacts, so a one-shot switch entered again meanwhile is already
    // refused.
    isSwitch = true;
    GimmickTrace::Write(*this, "switch");
    for (auto& target : switchTargetList)
        if (target) target->PlayAnimation();
    if (isOneOnly)
        if (auto* own = gameObject()->GetComponent<platform::Collider>()) own->SetEnabled(false);
    PlayAnimation();
}
