#pragma once
// The game's haptics: short impacts when pins and bodies are hit, only while the player allows them.
#include "framework/core/SingletonComponent.h"

namespace Vornik {

class VornikVibration : public SingletonComponent<VornikVibration> {
  public:
    PLATFORM_COMPONENT_NAME(VornikVibration)

    enum class Type : int { ImpactLight, ImpactMedium, ImpactHeavy, NotificationSuccess, DefaultVibrate };

    void OnCreate() override;

    bool LightVibrate() { return Vibrate(Type::ImpactLight); }
    bool MediumVibrate() { return Vibrate(Type::ImpactMedium); }
    bool HeavyVibrate() { return Vibrate(Type::ImpactHeavy); }
    bool SuccessVibrate() { return Vibrate(Type::NotificationSuccess); }
    bool DefaultVibrate() { return Vibrate(Type::DefaultVibrate); }
    bool Vibrate(Type type);

    int VibrateCount() const { return vibrateCount; }

  private:
    int vibrateCount = 0;
};

}  // namespace Vornik
