/*
 * Squashes the button on activation; a click gives a light pulse, then asks the stage manager to
 * retry, each skipped when its manager is absent.
 */
#include "game/reward/RetryButton.h"

#include "framework/vibration/VornikVibration.h"
#include "game/stage/ThisStageManager.h"

PLATFORM_COMPONENT(RetryButton)

void RetryButton::Activate() {
    ButtonParts::Activate();
    ChangeScale(glm::vec3(1.0f), glm::vec3(0.8f, 1.2f, 1.0f), kSquashDuration);
}

void RetryButton::OnClick() {
    if (auto* vibration = Vornik::VornikVibration::Instance()) vibration->LightVibrate();
    if (auto* stages = ThisStageManager::Get()) stages->Retry();
}
