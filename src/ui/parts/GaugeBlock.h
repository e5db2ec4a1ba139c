#pragma once
// One block of the level gauge: an image with a shadow and a number on it.
#include <string>

#include "platform/core/Ref.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

namespace Vornik {

class GaugeBlock : public UiParts {
  public:
    PLATFORM_COMPONENT_NAME(GaugeBlock)

    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    void UpdateText(const std::string& str);
    using UiParts::ChangeColor;
    void ChangeColor(const glm::vec4& color) override;
    void ChangeTextColor(const glm::vec4& color);
    void ChangeShadowColor(const glm::vec4& color);

    platform::Ref<ImageParts> blockImage;
    platform::Ref<ImageParts> shadowImage;
    platform::Ref<TextParts> blockText;
};

}  // namespace Vornik
