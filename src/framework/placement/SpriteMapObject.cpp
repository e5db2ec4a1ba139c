/*
 * Links a map object to the sprite renderer on the same scene object, so that Show, Hide and
 * ChangeSprite act on it.
 */
#include "framework/placement/SpriteMapObject.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Vornik {

PLATFORM_COMPONENT(SpriteMapObject)

void SpriteMapObject::OnCreate() {
    // Fetched before the base runs, so a Show or Hide called from there already finds the
    // renderer.
    spriteRenderer = gameObject()->GetComponent<platform::SpriteRenderer>();
    MapObject::OnCreate();
}

platform::SpriteRenderer* SpriteMapObject::MySprite() const {
    // The cast holds because OnCreate stores nothing but a SpriteRenderer in this reference.
    return static_cast<platform::SpriteRenderer*>(spriteRenderer.get());
}

void SpriteMapObject::Show() {
    UpdateState(true);
}
void SpriteMapObject::Hide() {
    UpdateState(false);
}

void SpriteMapObject::UpdateState(bool isShow) {
    // Without a renderer, showing and hiding do nothing.
    if (auto* renderer = spriteRenderer.get()) renderer->SetEnabled(isShow);
}

void SpriteMapObject::ChangeSprite(const platform::Asset<platform::Sprite>& sprite) {
    if (auto* renderer = MySprite()) renderer->sprite = sprite;
}

}  // namespace Vornik
