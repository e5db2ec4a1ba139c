/*
 * Turns the wheel by speed times frame time, so its pace does not depend on the frame rate.
 */
#include "game/gimmick/Roller.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

PLATFORM_COMPONENT(Roller)

void Roller::OnUpdate() {
    transform().Rotate(glm::vec3(0.0f, 0.0f, -static_cast<float>(rollSpeed) * platform::Time::DeltaTime()));
}
