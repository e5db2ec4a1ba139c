#pragma once
// A map object drawn by a sprite: showing and hiding switch the sprite renderer.
#include "framework/placement/MapObject.h"

namespace platform {
class SpriteRenderer;
class Sprite;
}  // namespace platform

namespace Vornik {

class SpriteMapObject : public MapObject {
  public:
    PLATFORM_COMPONENT_NAME(SpriteMapObject)

    void OnCreate() override;
    void Show() override;
    void Hide() override;
    void UpdateState(bool isShow);
    void ChangeSprite(const platform::Asset<platform::Sprite>& sprite);
    platform::SpriteRenderer* MySprite() const;

  private:
    platform::Ref<platform::Component> spriteRenderer;
};

}  // namespace Vornik
