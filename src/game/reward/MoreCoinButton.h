#pragma once
// A button that offers more coins for a price shown on it, pulsing and shining while it is shown.
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "ui/parts/AppealButton.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/KagayakiEffect.h"
#include "ui/parts/TextParts.h"

class MoreCoinButton : public Vornik::ButtonParts {
  public:
    PLATFORM_COMPONENT_NAME(MoreCoinButton)

    void Fields(platform::FieldVisitor& v) override;
    void OnDeactivate() override;

    // Shows `price` and starts the attention loop again.
    void ShowButton(int price);
    // Stops the loop and parks the shine.
    void Stop();

    int MyPrice() const { return myPrice; }

    platform::Ref<Vornik::KagayakiEffect> kagayakiEffect;
    platform::Ref<Vornik::TextParts> priceText;

    static Vornik::AppealPulse Pulse() {
        Vornik::AppealPulse pulse;
        pulse.firstDelay = 0.0f;
        pulse.shineSize = {350.0f, 120.0f};
        return pulse;
    }

  private:
    int myPrice = 0;
    platform::RoutineId appealCor;
};
