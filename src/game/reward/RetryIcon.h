#pragma once
// The small retry icon in the game panel's corner, there for the whole stage: a tap (after the
// press tween) rebuilds the stage through the stage manager, which refuses while the view slides
// to the next stage and once the stage has been won.
#include "ui/parts/ButtonParts.h"

class RetryIcon : public Vornik::ButtonParts {
  public:
    PLATFORM_COMPONENT_NAME(RetryIcon)
    void OnClick() override;
};
