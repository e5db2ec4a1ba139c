/*
 * Turns a shown image a step each frame around its z axis; Show and Hide set the flag that lets
 * OnUpdate run on.
 */
#include "game/reward/BackGlow.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

PLATFORM_COMPONENT(BackGlow)

void BackGlow::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("speed", speed);
}

void BackGlow::OnUpdate() {
    if (!isShow) return;
    // Scaled by frame time, so the pace does not depend on frame rate: at 30, a frame of 0.02 s
    // turns 0.6 degrees.
    float degrees = static_cast<float>(speed) * platform::Time::DeltaTime();
    glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, -1.0f));
    transform().SetLocalRotation(transform().localRotation() * turn);
}

void BackGlow::Show() {
    ImageParts::Show();
    isShow = true;
}

void BackGlow::Hide() {
    ImageParts::Hide();
    isShow = false;
}
