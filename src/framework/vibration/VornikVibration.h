#pragma once
// The game's haptics: short impacts when pins and bodies are hit, light taps on buttons, pulse
// trains for explosions, springs and payouts. Forwards to the SDK's vibration manager, which holds
// the player's setting.
#include "framework/core/SingletonComponent.h"
#include "sdk/device/VibrationManager.h"

namespace Vornik {

class VornikVibration : public SingletonComponent<VornikVibration> {
  public:
    PLATFORM_COMPONENT_NAME(VornikVibration)
    using VibrationType = Mabble::VibrationManager::VibrationType;
    // Strengths of the pulse form.
    enum class Type : int { LIGHT = 0, MEDIUM = 1, HEAVY = 2 };

    void OnCreate() override;

    bool LightVibrate() { return Vibrate(VibrationType::ImpactLight); }
    bool MediumVibrate() { return Vibrate(VibrationType::ImpactMedium); }
    bool HeavyVibrate() { return Vibrate(VibrationType::ImpactHeavy); }
    bool SuccessVibrate() { return Vibrate(VibrationType::NotificationSuccess); }
    bool DefaultVibrate() { return Vibrate(VibrationType::DefaultVibrate); }
    bool Vibrate(VibrationType type);
    // `count` pulses `duration` seconds of game time apart, started at once (a paused game pauses
    // them); always true.
    bool Vibrate(Type type, float duration, int count);

  private:
    platform::Routine Play(Type type, float duration, int count);
};

}  // namespace Vornik
