#include "framework/placement/SpriteMapObject.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#if __has_include("platform/render/SpriteRenderer.h")
#include "platform/render/SpriteRenderer.h"
#define PINCUT_HAS_SPRITES 1
#endif

namespace Vornik {

PLATFORM_COMPONENT(SpriteMapObject)

void SpriteMapObject::OnCreate() {
#ifdef PINCUT_HAS_SPRITES
    spriteRenderer = gameObject()->GetComponent<platform::SpriteRenderer>();
#endif
    MapObject::OnCreate();
}

platform::SpriteRenderer* SpriteMapObject::MySprite() const {
#ifdef PINCUT_HAS_SPRITES
    return static_cast<platform::SpriteRenderer*>(spriteRenderer.get());
#else
    return nullptr;
#endif
}

void SpriteMapObject::Show() {
    UpdateState(true);
}
void SpriteMapObject::Hide() {
    UpdateState(false);
}

void SpriteMapObject::UpdateState(bool isShow) {
    if (auto* renderer = spriteRenderer.get()) renderer->SetEnabled(isShow);
}

void SpriteMapObject::ChangeSprite(const platform::Asset<platform::Sprite>& sprite) {
#ifdef PINCUT_HAS_SPRITES
    if (auto* renderer = MySprite()) renderer->sprite = sprite;
#else
    (void)sprite;
#endif
}

}  // namespace Vornik
