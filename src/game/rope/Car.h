#pragma once
// A car body: it idles with a little bounce and, when driving, accelerates to its right while no
// rope holds it.
#include "game/rope/HangTarget3D.h"
#include "platform/core/Routine.h"

namespace Vornik {
class BaseEffect;
}

class Car : public HangTarget3D {
  public:
    PLATFORM_COMPONENT_NAME(Car)
    bool isDrive = false;
    float driveSpeed = 50.0f;
    platform::Ref<Vornik::BaseEffect> smokeEffect;

    void Fields(platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnContactEnter(const platform::Collision& coll) override;
    void UpdateColor();
    virtual platform::Routine Idling();
    platform::Routine Drive();

  private:
    platform::RoutineId idlingCor_;
};
