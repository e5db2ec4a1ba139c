/*
 * Routes pointer events on the touch areas to overridable hooks, which call the GameManager if
 * there is one. A click on GameTransfer still reaches the empty OnClick, so only the press starts
 * play.
 */
#include "framework/lifecycle/Transfer.h"

#include "framework/lifecycle/GameManager.h"

namespace Vornik {

PLATFORM_COMPONENT(Transfer)
PLATFORM_COMPONENT(GameTransfer)
PLATFORM_COMPONENT(TitleTransfer)

void Transfer::OnActivate() {
    ImageParts::OnActivate();
    // Repeated on each activation, so an area whose touches were switched off catches them again.
    UpdateRaycastTarget(true);
}

void Transfer::OnPointerClick(const platform::ui::PointerEventData&) {
    OnClick();
}

void GameTransfer::OnPointerDown(const platform::ui::PointerEventData&) {
    OnDown();
}

void GameTransfer::OnDown() {
    if (auto* game = GameManager::Instance()) game->StartGame();
}

void TitleTransfer::OnClick() {
    if (auto* game = GameManager::Instance()) game->Retry();
}

}  // namespace Vornik
