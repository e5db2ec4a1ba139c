#pragma once
// The 2D pin: its model's collider is a trigger, and a ball or a thrown object passing into it
// knocks the pin away and counts it.
#include <random>

#include "game/stage/BaseTarget.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider2D;
}

class Target2d : public BaseTarget {
  public:
    PLATFORM_COMPONENT_NAME(Target2d)

    // Push strength rates: a thrown object knocks softer than a ball.
    static constexpr float kCollideObjRate = 0.8f, kStageObjectRate = 1.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnCollide(platform::SceneObject* opp, float rate) override;

    platform::Ref<platform::SceneObject> modelTrans;

  private:
    bool madeTrigger_ = false;
    // Fixed seed: the same run throws the pins the same way.
    std::mt19937 random_{3120u};
};
