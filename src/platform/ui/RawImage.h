#pragma once
// A UI image showing a texture, or what a camera draws into a render texture, through a texture
// rectangle (uvRect: x, y, width, height with y up). A rectangle wider than 1 repeats the texture
// and moving its x scrolls it (the cutting line's dots scroll this way).
#include <memory>

#include "platform/core/Asset.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

class RawImage : public Graphic {
  public:
    PLATFORM_COMPONENT_NAME(RawImage)
    Asset<Texture> texture;
    Asset<RenderTexture> renderTexture;  // drawn instead of the texture when set
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Fields(FieldVisitor& v) override;
    void Populate(UiDrawList& list, float alpha) override;
};

}  // namespace platform::ui
