#pragma once
// The level gauge: the current and the next level number at the ends of a bar whose horizontal
// scale shows the progress through the level.
#include "platform/core/Ref.h"
#include "ui/parts/GaugeBlock.h"
#include "ui/parts/ImageParts.h"

namespace Vornik {

class LevelGauge : public ImageParts {
  public:
    PLATFORM_COMPONENT_NAME(LevelGauge)

    void Fields(platform::FieldVisitor& v) override;
    void OnActivate() override;

    void Init();
    // The environment's gauge colours on the three blocks; shadows 0.3 darker.
    void UpdateColor();
    // Tweens the bar to idealRate (clamped to 0..1); nothing when it is already there.
    void UpdateProgressBar(float idealRate, float duration);
    void UpdateGaugeColor(const glm::vec4& color);
    void ChangeGaugeColor(const glm::vec4& color);
    void ChangeShadowColor(const glm::vec4& color);

    platform::Ref<GaugeBlock> gaugeBlock;
    platform::Ref<GaugeBlock> currentLevelBlock;
    platform::Ref<GaugeBlock> nextLevelBlock;
};

}  // namespace Vornik
