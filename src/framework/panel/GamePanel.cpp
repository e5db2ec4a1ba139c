/*
 * Shows and hides the in-play screen's buttons on top of the common panel behaviour, skipping any
 * button the scene did not set.
 */
#include "framework/panel/GamePanel.h"

namespace Vornik {

PLATFORM_COMPONENT(GamePanel)

void GamePanel::Fields(platform::FieldVisitor& v) {
    Panel::Fields(v);
    v("retryButton", retryButton);
    v("skipButton", skipButton);
    v("levelText", levelText);
    v("retryIcon", retryIcon);
    v("skinButton", skinButton);
}

void GamePanel::Activate() {
    // The base call activates the panel's parts, which may include these two buttons, so hiding
    // them has to come after it.
    Panel::Activate();
    if (retryButton) retryButton->Deactivate();
    if (skipButton) skipButton->Deactivate();
}

void GamePanel::UpdateRetryButtonState(bool isShow) {
    if (!retryButton) return;
    if (isShow)
        retryButton->Activate();
    else if (retryButton->IsActive())
        retryButton->Deactivate();
}

void GamePanel::UpdateSkipButton(bool isShow) {
    if (!skipButton) return;
    if (isShow)
        skipButton->Activate();
    else if (skipButton->IsActive())
        skipButton->Deactivate();
}

void GamePanel::OnRetryed(int retryCount) {
    // A count of 1 leaves the skip button as it is; 2 activates it.
    if (retryCount > 1 && skipButton) skipButton->Activate();
    if (retryButton) retryButton->Deactivate();
}

void GamePanel::EraseUnnecessaryUI() {
    if (retryIcon) retryIcon->Deactivate();
    if (skinButton) skinButton->Deactivate();
}

}  // namespace Vornik
