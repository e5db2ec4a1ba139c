#include "game/reward/ChestKeyUI.h"

#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(ChestKeyUI)

void ChestKeyUI::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("keyList", keyList);
}

void ChestKeyUI::Prepare() {
    group = gameObject()->GetComponent<platform::ui::CanvasGroup>();
    if (keyList) keyList->Prepare();
}

void ChestKeyUI::Show() {
    if (group) group->alpha = 1.0f;
    // The count may have grown since the garage was made (a level-clear screen stores its key).
    if (keyList) {
        keyList->Prepare();
        keyList->ShowKeys();
    }
}

void ChestKeyUI::Hide() {
    if (group) group->alpha = 0.0f;
}
