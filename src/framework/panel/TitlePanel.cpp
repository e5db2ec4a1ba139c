/*
 * Ties the cross-promotion video and the window to the showing and hiding of the title screen,
 * with the level read in OnStart deciding whether the video takes part.
 */
#include "framework/panel/TitlePanel.h"

#include "ui/parts/LevelNumber.h"

namespace Vornik {

PLATFORM_COMPONENT(TitlePanel)

void TitlePanel::Fields(platform::FieldVisitor& v) {
    Panel::Fields(v);
    v("crossPromotion", crossPromotion);
    v("window", window);
}

void TitlePanel::OnStart() {
    Panel::OnStart();
    // currentLevel starts at 0, so an Activate before this line leaves the video alone; level 10
    // hides it, 11 plays it.
    currentLevel = CurrentLevelIndex();
    if (!crossPromotion) return;
    if (ShowsCrossPromotion())
        crossPromotion->Play();
    else
        crossPromotion->Hide();
}

void TitlePanel::Activate() {
    Panel::Activate();
    if (ShowsCrossPromotion() && crossPromotion) crossPromotion->Show();
    // Closed after the base call, which may have activated it as one of the parts.
    if (window) {
        window->Hide();
        window->Deactivate();
        window->UpdateRaycastTarget(false);
    }
}

void TitlePanel::Deactivate() {
    Panel::Deactivate();
    if (ShowsCrossPromotion() && crossPromotion) crossPromotion->Hide();
}

}  // namespace Vornik
