#pragma once
// The game's haptics: short impacts when pins and bodies are hit, only while the player allows them.
#include "framework/core/SingletonComponent.h"

namespace Vornik {

class VornikVibration : public SingletonComponent<VornikVibration> {
  public:
    PLATFORM_COMPONENT_NAME(VornikVibration)

    enum class Type : int { ImpactLight, ImpactMedium, ImpactHeavy, NotificationSuccess, DefaultVibrate };
    // Strengths of the pulse form.
    enum class PulseType : int { LIGHT, MEDIUM, HEAVY };

    void OnCreate() override;

    bool LightVibrate() { return Vibrate(Type::ImpactLight); }
    bool MediumVibrate() { return Vibrate(Type::ImpactMedium); }
    bool HeavyVibrate() { return Vibrate(Type::ImpactHeavy); }
    bool SuccessVibrate() { return Vibrate(Type::NotificationSuccess); }
    bool DefaultVibrate() { return Vibrate(Type::DefaultVibrate); }
    bool Vibrate(Type type);
    // `count` pulses `duration` seconds of game time apart, started at once; always true.
    bool Vibrate(PulseType type, float duration, int count);

    int VibrateCount() const { return vibrateCount; }

  private:
    platform::Routine Play(Type type, float duration, int count);
    int vibrateCount = 0;
};

}  // namespace Vornik
