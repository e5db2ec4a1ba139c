#pragma once
// A cage of bars. Locked (the default) it hangs where it was built, holding what is inside.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

class Cage : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(Cage)
    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;

    bool isLockOnAwake = true;
    platform::Ref<platform::Rigidbody> blockRb;

  private:
    bool locked = false;
};
