#pragma once
// One ball of a bonus level on the HUD: it pops in, and turns into a dark, faint shape once used.
#include "ui/parts/ImageParts.h"

class RemainBallIcon : public Vornik::ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(RemainBallIcon)
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kSettleSeconds = 0.13f;
    static constexpr glm::vec4 kUsedColor{0.0f, 0.0f, 0.0f, 0.3f};

    void Show() override;
    void Used();
};
