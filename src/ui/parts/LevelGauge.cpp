/*
 * Resets the gauge on activation: the level numbers are written, the bar is shrunk to zero width
 * and the environment's colours are applied. UpdateProgressBar later tweens the bar's horizontal
 * scale, which itself holds the progress shown. A missing block is skipped and the others still
 * work.
 */
#include "ui/parts/LevelGauge.h"

#include <algorithm>
#include <string>

#include "ui/localisation/UiEnvironment.h"
#include "ui/parts/LevelNumber.h"

namespace Vornik {

PLATFORM_COMPONENT(LevelGauge)

void LevelGauge::Fields(platform::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("gaugeBlock", gaugeBlock);
    v("currentLevelBlock", currentLevelBlock);
    v("nextLevelBlock", nextLevelBlock);
}

void LevelGauge::OnActivate() {
    ImageParts::OnActivate();
    Init();
}

void LevelGauge::Init() {
    // The index is 0-based: index 4 shows 5 on the current block and 6 on the next.
    int level = CurrentLevelIndex();
    if (currentLevelBlock) currentLevelBlock->UpdateText(std::to_string(level + 1));
    if (nextLevelBlock) nextLevelBlock->UpdateText(std::to_string(level + 2));
    if (gaugeBlock) gaugeBlock->ChangeScale(glm::vec3(0.0f, 1.0f, 1.0f));
    UpdateColor();
}

void LevelGauge::UpdateColor() {
    const UiEnvironment* environment = UiEnvironment::Current();
    if (!environment) return;
    glm::vec4 color = environment->LevelGaugeColor();
    ChangeGaugeColor(color);
    // A gauge colour of (0.8, 0.5, 0.4, 1) gives a shadow of (0.5, 0.2, 0.1, 1); the last 0 keeps
    // the alpha.
    ChangeShadowColor(color - glm::vec4(0.3f, 0.3f, 0.3f, 0.0f));
    for (GaugeBlock* block : {currentLevelBlock.get(), nextLevelBlock.get()})
        if (block) block->ChangeTextColor(environment->LevelGaugeTextColor());
}

void LevelGauge::UpdateProgressBar(float idealRate, float duration) {
    if (!gaugeBlock) return;
    // A rate of 1.3 is compared as 1, so a bar that is already full starts no new tween.
    float r = std::clamp(idealRate, 0.0f, 1.0f);
    if (gaugeBlock->LocalScale().x == r) return;
    gaugeBlock->ChangeScale(glm::vec3(r, 1.0f, 1.0f), duration);
}

// Colours the bar alone, whereas ChangeGaugeColor also covers the two level blocks.
void LevelGauge::UpdateGaugeColor(const glm::vec4& color) {
    if (gaugeBlock) gaugeBlock->ChangeColor(color);
}

void LevelGauge::ChangeGaugeColor(const glm::vec4& color) {
    for (GaugeBlock* block : {gaugeBlock.get(), currentLevelBlock.get(), nextLevelBlock.get()})
        if (block) block->ChangeColor(color);
}

void LevelGauge::ChangeShadowColor(const glm::vec4& color) {
    for (GaugeBlock* block : {gaugeBlock.get(), currentLevelBlock.get(), nextLevelBlock.get()})
        if (block) block->ChangeShadowColor(color);
}

}  // namespace Vornik
