/*
 * Collects a skin's renderers for the preview and swaps their materials between the normal and the
 * silhouette look. BecomeReplica has to run first, because both look changes walk the renderer
 * list it fills. BecomeShadow appends each material's values to flat lists, and BecomeNormal reads
 * them back by position in the same walk. The renderer list, matCountType and matType must
 * therefore stay the same between the two calls.
 */
#include "game/skin/ShopSkin.h"

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"

PLATFORM_COMPONENT(ShopSkin)
PLATFORM_COMPONENT(ShopPin)

void ShopSkin::Fields(platform::FieldVisitor& v) {
    v("matCountType", matCountType);
    v("matType", matType);
    v("baseScale", baseScale);
}

void ShopPin::Fields(platform::FieldVisitor& v) {
    ShopSkin::Fields(v);
    v("diffHeight", diffHeight);
    v("pinList", pinList);
}

void ShopSkin::BecomeReplica() {
    renderers.clear();
    int layer = platform::Layers::NameToLayer(ReplicaLayer);
    std::vector<platform::SceneObject*> stack{gameObject()};
    while (!stack.empty()) {
        platform::SceneObject* obj = stack.back();
        stack.pop_back();
        // A negative layer index leaves the objects on their own layers, but their renderers are
        // still collected.
        if (layer >= 0) obj->SetLayer(layer);
        if (auto* renderer = obj->GetComponent<platform::RendererComponent>()) renderers.push_back(renderer);
        for (platform::Transform* child : obj->transform().children()) stack.push_back(child->gameObject());
    }
}

std::vector<platform::Material*> ShopSkin::TargetMaterials(platform::RendererComponent* renderer) {
    if (matCountType == MatCountType::Multi) return renderer->materials();
    if (platform::Material* main = renderer->material()) return {main};
    return {};
}

void ShopSkin::BecomeShadow() {
    // A second pass would save the black values over the real ones, and the normal look would be
    // lost.
    if (isShadow) return;
    isShadow = true;
    savedColors.clear();
    savedGlossiness.clear();
    savedTextures.clear();
    auto black = GetSolidTexture({0, 0, 0, 1});
    for (auto& ref : renderers) {
        if (!ref) continue;
        for (platform::Material* m : TargetMaterials(ref.get())) {
            if (matType == MatType::Color) {
                savedColors.push_back(m->color());
                // Only the colour goes black; the material keeps its own alpha.
                m->SetColor({0, 0, 0, m->color().a});
                savedGlossiness.push_back(m->GetFloat("_Glossiness"));
                m->SetFloat("_Glossiness", 0.0f);
            } else {
                savedTextures.push_back(m->GetTextureShared("_MainTex"));
                m->SetMainTexture(black);
                // The tint would show through a black texture's light: a silhouette is black.
                savedColors.push_back(m->color());
                m->SetColor({0, 0, 0, m->color().a});
            }
        }
    }
}

void ShopSkin::BecomeNormal() {
    if (!isShadow) return;
    isShadow = false;
    // Each list has its own cursor because matType decides which ones are filled: Color leaves
    // savedTextures empty, Texture leaves savedGlossiness empty.
    size_t color = 0, gloss = 0, texture = 0;
    for (auto& ref : renderers) {
        if (!ref) continue;
        for (platform::Material* m : TargetMaterials(ref.get())) {
            if (matType == MatType::Color) {
                if (color < savedColors.size()) m->SetColor(savedColors[color++]);
                if (gloss < savedGlossiness.size()) m->SetFloat("_Glossiness", savedGlossiness[gloss++]);
            } else {
                if (texture < savedTextures.size()) m->SetMainTexture(savedTextures[texture++]);
                if (color < savedColors.size()) m->SetColor(savedColors[color++]);
            }
        }
    }
}

std::shared_ptr<platform::Texture> ShopSkin::GetSolidTexture(const glm::vec4& color) {
    // Adding 0.5 rounds to the nearest byte before the cut: 0.5 becomes 128.0 and gives 128, 1.0
    // becomes 255.5 and gives 255.
    glm::u8vec4 fill(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
    return std::make_shared<platform::Texture>(2, 2, fill);
}

platform::Asset<platform::Template> ShopPin::GetPin() {
    if (pinList.empty()) return {};
    // The distribution includes both ends, hence size - 1; the check above keeps that from
    // wrapping around on an empty list.
    return pinList[std::uniform_int_distribution<size_t>(0, pinList.size() - 1)(Random())];
}

std::mt19937& ShopPin::Random() {
    static thread_local std::mt19937 random{4127u};
    return random;
}
