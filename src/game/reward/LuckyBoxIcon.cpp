#include "game/reward/LuckyBoxIcon.h"

#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(LuckyBoxIcon)

void LuckyBoxIcon::OnCreate() {
    ImageParts::OnCreate();
    // Nothing is picked up when a level starts.
    if (!canShow) gameObject()->SetActive(false);
}

void LuckyBoxIcon::OnActivate() {
    ImageParts::OnActivate();
    ChangeScale(glm::vec3(1.0f), glm::vec3(1.2f), 0.15f);
}
