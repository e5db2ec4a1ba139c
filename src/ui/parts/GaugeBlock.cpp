/*
 * Forwards text and colour changes to a block's image, shadow and number; a call whose target is
 * missing does nothing.
 */
#include "ui/parts/GaugeBlock.h"

#include "platform/core/SceneObject.h"

namespace Vornik {

PLATFORM_COMPONENT(GaugeBlock)

void GaugeBlock::Fields(platform::FieldVisitor& v) {
    UiParts::Fields(v);
    v("blockImage", blockImage);
    v("shadowImage", shadowImage);
}

void GaugeBlock::OnCreate() {
    // The number is not among the visited fields, so unless blockText is set by hand, UpdateText
    // and ChangeTextColor have no effect until this lookup has run.
    blockText = gameObject()->GetComponentInChildren<TextParts>(true);
    UiParts::OnCreate();
}

void GaugeBlock::UpdateText(const std::string& str) {
    if (blockText) blockText->UpdateText(str);
}
void GaugeBlock::ChangeColor(const glm::vec4& color) {
    if (blockImage) blockImage->ChangeColor(color);
}
void GaugeBlock::ChangeTextColor(const glm::vec4& color) {
    if (blockText) blockText->ChangeTextColor(color);
}
void GaugeBlock::ChangeShadowColor(const glm::vec4& color) {
    if (shadowImage) shadowImage->ChangeColor(color);
}

}  // namespace Vornik
