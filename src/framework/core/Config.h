#pragma once
// The player's sound and vibration switches for the scene. Off until the settings icons load them.
#include "framework/core/SingletonComponent.h"

namespace Vornik {

class Config : public SingletonComponent<Config> {
  public:
    PLATFORM_COMPONENT_NAME(Config)

    void OnCreate() override;

    bool CanPlayVibration() const { return canPlayVibration; }
    void SetCanPlayVibration(bool value) { canPlayVibration = value; }
    bool CanPlaySound() const { return canPlaySound; }
    void SetCanPlaySound(bool value) { canPlaySound = value; }

  private:
    bool canPlayVibration = false;
    bool canPlaySound = false;
};

}  // namespace Vornik
