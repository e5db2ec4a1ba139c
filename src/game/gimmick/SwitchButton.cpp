/*
 * Sinks the button from wherever it stands when PlayAnimation is called, not from a stored rest
 * position.
 */
#include "game/gimmick/SwitchButton.h"

#include "platform/core/Transform.h"

PLATFORM_COMPONENT(SwitchButton)

void SwitchButton::PlayAnimation() {
    const glm::vec3 from = transform().position();
    MoveWorldPos(from, from - glm::vec3(0.0f, kPressDepth, 0.0f), kPressSeconds, nullptr);
}
