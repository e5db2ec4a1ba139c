#pragma once
// A spring pad: a body tagged "StageObject" that touches it is thrown along the spring's up axis
// (`springPower` as an acceleration for one physics step), and the coil squashes for a moment.
#include "framework/placement/MapObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

class Spring : public Vornik::MapObject {
  public:
    PLATFORM_COMPONENT_NAME(Spring)
    static constexpr float kSquashTime = 0.15f;
    static inline const glm::vec3 kSquashedCoil{1.0f, 0.15f, 1.0f};

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;
    void OnContactEnter(const platform::Collision& collision) override;
    // `refrectVec` (the bounce direction) is handed on but not used: the spring always throws along up.
    virtual void Sprint(platform::Rigidbody* targetRb, const glm::vec3& refrectVec);

    float springPower = 1000.0f;
    platform::Ref<Vornik::MapObject> springModel;
    glm::vec3 initPos{0.0f};

  protected:
    // The squash of the pad itself, down along its up axis and back (its curves rise and fall).
    virtual void SquashPad();
};
