#pragma once
// A spring riding a slider: a bounce also stops the slider for a second; then the spring is put
// back in its place on the slider and the slider moves on.
#include "game/gimmick/Spring.h"

class SliderObj;

class SliderSping : public Spring {
  public:
    PLATFORM_COMPONENT_NAME(SliderSping)
    static constexpr float kPauseTime = 1.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void Sprint(platform::Rigidbody* targetRb, const glm::vec3& refrectVec) override;

    platform::Ref<SliderObj> sliderObj;

  protected:
    // The slider carries the spring, so its place is kept relative to the slider, not the world.
    void SquashPad() override;

  private:
    platform::Routine Resume();
    glm::vec3 initLocalPos{0.0f};
    platform::RoutineId resumeCor;
};
