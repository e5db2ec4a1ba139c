#pragma once
// A spinning marker in the air: the first stage body that flies into it is tied to its rope (an
// air rope keeps the body's speed; a balloon lets go of what it held and lifts the newcomer).
// One body per range; the marker then disappears.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class BaseRope;

class AirRange : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(AirRange)
    static constexpr float kSpinDegreesPerSecond = 15.0f;

    void Fields(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter(platform::Collider* other) override;

    bool IsArmed() const { return isArmed; }

    platform::Ref<BaseRope> myRope;

  private:
    platform::Routine Play();
    platform::RoutineId playCor;
    bool started = false;
    bool isArmed = true;
};
