/*
 * Pops an icon in from zero scale, overshooting to 1.2 before it settles at 1, and tints it once
 * used.
 */
#include "game/stage/RemainBallIcon.h"

#include "platform/core/ComponentRegistry.h"

PLATFORM_COMPONENT(RemainBallIcon)

void RemainBallIcon::Show() {
    ChangeScale(glm::vec3(0.0f));
    ImageParts::Show();
    platform::Ref<RemainBallIcon> self(this);
    ChangeScale(glm::vec3(1.2f), kGrowSeconds, [self] {
        if (self) self->ChangeScale(glm::vec3(1.0f), kSettleSeconds);
    });
}

void RemainBallIcon::Used() {
    ChangeColor(kUsedColor);
}
