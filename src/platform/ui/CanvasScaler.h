#pragma once
// How many screen pixels a canvas unit is. With ScaleWithScreenSize the canvas is laid out at the
// reference resolution and scaled to the screen, matching its width (match 0), its height
// (match 1) or a blend measured on a logarithmic scale, so a phone twice as tall as wide and one
// a little wider look alike.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace platform::ui {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
  public:
    PLATFORM_COMPONENT_NAME(CanvasScaler)
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;  // 0: width, 1: height
    float scaleFactor = 1.0f;         // ConstantPixelSize

    void Fields(FieldVisitor& v) override;

    // Pixels per canvas unit on a screen of this size.
    float ScaleFor(glm::vec2 screen) const;
    static float MatchScale(glm::vec2 screen, glm::vec2 reference, float match);
};

}  // namespace platform::ui

template <>
struct platform::EnumNames<platform::ui::ScaleMode> {
    static inline const std::vector<std::pair<platform::ui::ScaleMode, const char*>> names{
        {platform::ui::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {platform::ui::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};
