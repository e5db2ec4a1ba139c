#pragma once
// An overlay element drawn by a RawImage (a texture through a texture rectangle): the same life
// cycle and colour tweens as ImageParts, plus the shown rectangle.
#include "platform/ui/RawImage.h"
#include "ui/parts/GraphicParts.h"

namespace Vornik {

class RawImageParts : public GraphicParts<platform::ui::RawImage> {
  public:
    PLATFORM_COMPONENT_NAME(RawImageParts)

    void ChangeImage(platform::Asset<platform::Texture> texture);
    // The texture rectangle: x, y, width, height.
    void UpdateUVRect(const glm::vec4& rect);
    void UpdateWH(float w, float h);
    void UpdateXY(float x, float y);
    platform::Asset<platform::Texture> MyTexture() const;
    glm::vec4 MyUVRect() const;
};

}  // namespace Vornik
