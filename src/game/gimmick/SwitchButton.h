#pragma once
// A push button: when it fires, it sinks one unit in half a second.
#include "game/gimmick/BaseSwitcher.h"

class SwitchButton : public BaseSwitcher {
  public:
    PLATFORM_COMPONENT_NAME(SwitchButton)
    static constexpr float kPressDepth = 1.0f;
    static constexpr float kPressSeconds = 0.5f;
    void PlayAnimation() override;
};
