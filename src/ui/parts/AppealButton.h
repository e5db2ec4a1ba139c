#pragma once
// A reward button that asks for attention: it pops in when activated, then pulses and shines every
// few seconds while it stays active.
#include "platform/core/Ref.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/KagayakiEffect.h"

namespace Vornik {

// The numbers of one attention pulse loop.
struct AppealPulse {
    float firstDelay = 0.5f;  // 0: one frame
    float pulseFactor = 1.15f;
    float pulseDuration = 0.6f;
    glm::vec2 shineSize{350.0f, 140.0f};
    float shineDuration = 1.2f;
    float period = 3.0f;
};

class AppealButton : public ButtonParts {
  public:
    PLATFORM_COMPONENT_NAME(AppealButton)
    static constexpr float kPopInDuration = 0.22f;

    void Fields(platform::FieldVisitor& v) override;
    void OnActivate() override;
    void OnDeactivate() override;
    // Stops the loop only.
    void Stop();

    platform::Ref<KagayakiEffect> kagayakiEffect;

    // The loop, shared with the other reward buttons: pulses `button` and shines `effect`.
    static platform::Routine AppealLoop(ButtonParts* button, KagayakiEffect* effect, AppealPulse pulse);

  protected:
    virtual AppealPulse Pulse() const { return AppealPulse{}; }
    platform::RoutineId appealCor;
};

}  // namespace Vornik
