/*
 * Glides its object to a target, or by distance along world +x when there is none, and calls back
 * before the glide ends.
 */
#include "game/stage/StageSlider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(StageSlider)

void StageSlider::Fields(platform::FieldVisitor& v) {
    MapObject::Fields(v);
    v("distance", distance);
}

glm::vec3 StageSlider::GetNextStagePos() const {
    return transform().position() + glm::vec3(1, 0, 0) * static_cast<float>(distance);
}

void StageSlider::SlideToNextStage(platform::SceneObject* target, float duration,
                                   std::function<void()> onFinish) {
    glm::vec3 goal = target ? target->transform().position() : GetNextStagePos();
    // Set at once, so GetCurrentStagePos gives the destination while the object is still on its
    // way.
    currentPos = goal;
    MoveWorldPos(MyWorldPos(), goal, duration, nullptr);
    count += 1;
    StartRoutine(Slide(duration, std::move(onFinish)));
}

platform::Routine StageSlider::Slide(float duration, std::function<void()> onFinish) {
    // A duration of 2 calls back after 1.7.
    co_await platform::Wait(duration * 0.85f);
    if (onFinish) onFinish();
}
