#pragma once
// The visible model under a map object: its renderers and first collider, shown, hidden, scaled
// and retextured together.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
class RendererComponent;
class Texture;
}  // namespace platform

namespace Vornik {

class MapObject;

class MapModel : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(MapModel)
    void Fields(platform::FieldVisitor& v) override;
    void OnCreate() override;

    const std::vector<platform::Ref<platform::RendererComponent>>& MyRendererList() const { return renderers_; }
    platform::Collider* MyCollider() const { return collider_.get(); }
    MapObject* MapObj() const { return mapObj_.get(); }
    glm::vec3 ModelSize() const { return size; }

    void UpdateState(bool isShow);
    void Show() { UpdateState(true); }
    void Hide() { UpdateState(false); }
    void UpdateScale(const glm::vec3& scale);
    void UpdateTriggerState(bool isTrigger);
    void UpdateCollisionEnable(bool isActive);
    // The first renderer's "_MainTex", through that renderer's own copy of its material.
    void UpdateMaterialTexture(std::shared_ptr<const platform::Texture> texture);

    glm::vec3 size{1.0f};

  private:
    std::vector<platform::Ref<platform::RendererComponent>> renderers_;
    platform::Ref<platform::Collider> collider_;
    platform::Ref<MapObject> mapObj_;
};

}  // namespace Vornik
