/*
 * Starts the game on a pointer press and then stops taking touches itself. OnActivate makes the
 * image a raycast target again, so it works anew after each activation.
 */
#include "game/stage/GameStartTrigger.h"

#include "framework/lifecycle/GameManager.h"
#include "game/reward/SkipButtonHider.h"
#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(GameStartTrigger)

void GameStartTrigger::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("skipButtonHider", skipButtonHider);
}

void GameStartTrigger::OnActivate() {
    ImageParts::OnActivate();
    UpdateRaycastTarget(true);
}

void GameStartTrigger::OnPointerDown(const platform::ui::PointerEventData&) {
    if (auto* game = Vornik::GameManager::Instance()) game->StartGame();
    // Given up before the hider is switched on, so the two do not take touches at the same time.
    UpdateRaycastTarget(false);
    if (skipButtonHider) skipButtonHider->UpdateRaycastTarget(true);
    Deactivate();
}
