/*
 * Caches the renderers and first collider found at or below this object, plus the map object on
 * its direct parent, then drives them as one model. OnCreate must run before the update methods
 * have anything to act on, and children added later are not picked up until it runs again.
 */
#include "framework/environment/MapModel.h"

#include "framework/placement/MapObject.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/RendererComponent.h"
#include "platform/render/Texture.h"

namespace Vornik {

PLATFORM_COMPONENT(MapModel)

void MapModel::Fields(platform::FieldVisitor& v) {
    v("size", size);
}

void MapModel::OnCreate() {
    // Cleared first so that a repeated OnCreate does not list renderers twice.
    renderers_.clear();
    for (auto* r : gameObject()->GetComponentsInChildren<platform::RendererComponent>(true)) renderers_.emplace_back(r);
    auto colliders = gameObject()->GetComponentsInChildren<platform::Collider>(true);
    collider_ = colliders.empty() ? nullptr : colliders.front();
    platform::Transform* parent = transform().parent();
    // Only the immediate parent is searched; a model without a parent, or whose parent lacks the
    // component, has no map object.
    mapObj_ = parent ? parent->gameObject()->GetComponent<MapObject>() : nullptr;
}

// Visibility and collision change together, so a hidden model cannot be hit through its cached
// collider.
void MapModel::UpdateState(bool isShow) {
    for (auto& r : renderers_)
        if (r) r->SetEnabled(isShow);
    if (collider_) collider_->SetEnabled(isShow);
}

void MapModel::UpdateScale(const glm::vec3& scale) {
    transform().SetLocalScale(scale);
}

void MapModel::UpdateTriggerState(bool isTrigger) {
    if (collider_) collider_->SetIsTrigger(isTrigger);
}

// Writes the same flag as UpdateState, so a later Show or Hide overrides what is set here.
void MapModel::UpdateCollisionEnable(bool isActive) {
    if (collider_) collider_->SetEnabled(isActive);
}

void MapModel::UpdateMaterialTexture(std::shared_ptr<const platform::Texture> texture) {
    if (renderers_.empty() || !renderers_.front()) return;
    // The renderer's own copy, so other users of the shared material keep their texture.
    if (platform::Material* own = renderers_.front()->material()) own->SetMainTexture(std::move(texture));
}

}  // namespace Vornik
