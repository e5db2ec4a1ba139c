#pragma once
// The retry button of the game panel: it squashes in when offered; a tap (after the press tween)
// gives a light haptic pulse and rebuilds the stage through the stage manager.
#include "ui/parts/ButtonParts.h"

class RetryButton : public Vornik::ButtonParts {
  public:
    PLATFORM_COMPONENT_NAME(RetryButton)
    static constexpr float kSquashDuration = 0.3f;

    void Activate() override;
    void OnClick() override;
};
