#pragma once
// The preview look of a skin template: in the garage a copy is moved to the preview layer "UIObj"
// (BecomeReplica), shown as a black silhouette while locked (BecomeShadow) and given its colours back
// once unlocked (BecomeNormal). baseScale is the skin's own size on a ball or a pin.
#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/render/RendererComponent.h"
#include "platform/render/Texture.h"

class ShopSkin : public platform::Component {
  public:
    PLATFORM_COMPONENT_NAME(ShopSkin)
    enum class MatCountType { Single = 0, Multi = 1 };
    enum class MatType { Color = 0, Texture = 1 };

    static constexpr const char* ReplicaLayer = "UIObj";

    void Fields(platform::FieldVisitor& v) override;

    void BecomeReplica();
    void BecomeShadow();
    void BecomeNormal();
    static std::shared_ptr<platform::Texture> GetSolidTexture(const glm::vec4& color);

    MatCountType matCountType = MatCountType::Single;
    MatType matType = MatType::Color;
    glm::vec3 baseScale{1.0f};

    const std::vector<platform::Ref<platform::RendererComponent>>& Renderers() const { return renderers; }
    bool IsShadow() const { return isShadow; }

  protected:
    std::vector<platform::Material*> TargetMaterials(platform::RendererComponent* renderer);

    std::vector<platform::Ref<platform::RendererComponent>> renderers;
    std::vector<glm::vec4> savedColors;
    std::vector<float> savedGlossiness;
    std::vector<std::shared_ptr<const platform::Texture>> savedTextures;
    bool isShadow = false;
};

// A pin skin: its height offset on the pin and up to three model variants a pin picks from.
class ShopPin : public ShopSkin {
  public:
    PLATFORM_COMPONENT_NAME(ShopPin)
    void Fields(platform::FieldVisitor& v) override;

    // One of the model variants, chosen uniformly; empty when the skin has none (it is its own model).
    platform::Asset<platform::Template> GetPin();

    float diffHeight = 0.0f;
    std::vector<platform::Asset<platform::Template>> pinList;

  private:
    static std::mt19937& Random();
};

template <>
struct platform::EnumNames<ShopSkin::MatCountType> {
    static inline const std::vector<std::pair<ShopSkin::MatCountType, const char*>> names{
        {ShopSkin::MatCountType::Single, "Single"}, {ShopSkin::MatCountType::Multi, "Multi"}};
};
template <>
struct platform::EnumNames<ShopSkin::MatType> {
    static inline const std::vector<std::pair<ShopSkin::MatType, const char*>> names{
        {ShopSkin::MatType::Color, "Color"}, {ShopSkin::MatType::Texture, "Texture"}};
};
