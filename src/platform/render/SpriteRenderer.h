#pragma once
// Draws a sprite as a flat rectangle in the object's x-y plane, facing -z, sized by the sprite's
// pixels per unit and placed by its pivot. Colour multiplies the sprite.
#include "platform/core/ComponentRegistry.h"
#include "platform/render/RendererComponent.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteRenderer : public RendererComponent {
  public:
    PLATFORM_COMPONENT_NAME(SpriteRenderer)
    SpriteRenderer();
    void Fields(FieldVisitor& v) override;

    Asset<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false, flipY = false;

    void SetSprite(std::shared_ptr<const Sprite> s) { sprite = Asset<Sprite>(std::move(s)); }

    Bounds bounds() const override;
    bool HasGeometry() const override { return static_cast<bool>(sprite); }
    bool BuildDraw(const RenderView& view, DrawCall& out) override;

  private:
    void Rebuild();
    std::shared_ptr<Mesh> quad_;
    const Sprite* builtFor_ = nullptr;
    glm::vec4 builtColor_{-1.0f};
    bool builtFlipX_ = false, builtFlipY_ = false;
};

}  // namespace platform
