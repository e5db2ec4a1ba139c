/*
 * Runs the base click handling, then asks the stage manager to retry.
 */
#include "game/reward/RetryIcon.h"

#include "game/stage/ThisStageManager.h"

PLATFORM_COMPONENT(RetryIcon)

void RetryIcon::OnClick() {
    ButtonParts::OnClick();
    if (auto* stages = ThisStageManager::Get()) stages->Retry();
}
