#pragma once
// An overlay element drawn by an Image: show and hide toggle the image, the colour tweens, the
// fill amount (for filled images) and whether the image catches touches.
#include "platform/core/Asset.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "ui/parts/GraphicParts.h"

namespace Vornik {

class ImageParts : public GraphicParts<platform::ui::Image> {
  public:
    PLATFORM_COMPONENT_NAME(ImageParts)

    virtual void UpdateFillAmount(float rate);
    virtual float FillAmount() const;

    void ChangeImage(platform::Asset<platform::Sprite> sprite);
    platform::Asset<platform::Sprite> MySprite() const;
};

}  // namespace Vornik
