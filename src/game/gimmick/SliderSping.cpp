/*
 * Adds a pause of the slider to the spring's bounce: Sprint runs the base bounce, stops the slider
 * and starts Resume, which restores the spring's place before it frees the slider.
 */
#include "game/gimmick/SliderSping.h"

#include "game/gimmick/SliderObj.h"
#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(SliderSping)

void SliderSping::Fields(platform::FieldVisitor& v) {
    Spring::Fields(v);
    v("sliderObj", sliderObj);
}

void SliderSping::OnCreate() {
    Spring::OnCreate();
    initLocalPos = transform().localPosition();
    // Unless told otherwise it rides the slider it stands on.
    if (!sliderObj) sliderObj = gameObject()->GetComponentInParent<SliderObj>();
}

void SliderSping::Sprint(platform::Rigidbody* targetRb, const glm::vec3& refrectVec) {
    Spring::Sprint(targetRb, refrectVec);
    if (sliderObj) sliderObj->canSlide = false;
    // A bounce during the pause cancels the waiting Resume, so the full second counts from the
    // latest bounce.
    StopRoutine(resumeCor);
    resumeCor = StartRoutine(Resume());
}

void SliderSping::SquashPad() {
    // The local rotation gives the up axis in the parent's space, the same space as initLocalPos.
    glm::vec3 localUp = transform().localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    MoveLocalPos(initLocalPos, initLocalPos - localUp, kSquashTime, nullptr);
}

platform::Routine SliderSping::Resume() {
    co_await platform::Wait(kPauseTime);
    transform().SetLocalPosition(initLocalPos);
    if (sliderObj) sliderObj->canSlide = true;
}
