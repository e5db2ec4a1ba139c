#pragma once
// How a surface is drawn: a shading model, blending, culling and named shader properties. The main
// colour is the colour property "_Color" and the main texture the texture property "_MainTex"; the
// renderer multiplies vertex colour, "_Color" and "_MainTex" and, for lit materials, applies the
// scene's directional and ambient light.
//
// Asset form (every key optional):
//   {"shader": "lit" | "unlit", "blend": "opaque" | "transparent" | "additive", "cull": "back" | "off" |
//   "front", "depthTest": true | false,
//    "color": [r, g, b, a], "colors": {"_EmissionColor": [...]}, "floats": {"_Glossiness": 0.5},
//    "textures": {"_MainTex": "textures/car.png"}, "textureScale": {"_MainTex": [1, 1]},
//    "textureOffset": {"_MainTex": [0, 0]}, "renderQueue": 2000}
// Without its depth test a material draws over whatever was drawn before it (effects that must
// show in front of the bodies they burst from).
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Asset.h"
#include "platform/render/Texture.h"

namespace platform {

enum class Shading { Lit, Unlit };
enum class BlendMode { Opaque, Transparent, Additive };
enum class CullMode { Back, Off, Front };

class Material {
  public:
    Material() = default;
    Material(const Material&) = default;  // a new material with the same properties
    Material& operator=(const Material&) = default;

    std::string name;
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;

    // Draw order: opaque (2000) before transparent (3000) unless set.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    glm::vec4 color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& c) { SetColor("_Color", c); }
    glm::vec4 GetColor(const std::string& property) const;  // white when unset
    void SetColor(const std::string& property, const glm::vec4& c) { colors_[property] = c; }
    float GetFloat(const std::string& property) const;  // 0 when unset
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    const Texture* GetTexture(const std::string& property) const;
    std::shared_ptr<const Texture> GetTextureShared(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<const Texture> texture);
    void SetTexture(const std::string& property, Asset<Texture> texture);
    bool HasProperty(const std::string& property) const;

    const Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<const Texture> t) { SetTexture("_MainTex", std::move(t)); }
    // Tiling and offset of a texture property ("_MainTex" unless named).
    glm::vec2 GetTextureScale(const std::string& property = "_MainTex") const;
    glm::vec2 GetTextureOffset(const std::string& property = "_MainTex") const;
    void SetTextureScale(const std::string& property, const glm::vec2& s);
    void SetTextureOffset(const std::string& property, const glm::vec2& o);
    glm::vec2 mainTextureOffset() const { return GetTextureOffset(); }
    void SetMainTextureOffset(const glm::vec2& o) { SetTextureOffset("_MainTex", o); }

    static std::shared_ptr<Material> LoadAsset(const std::string& path);
    // The material renderers use when they have none: white, lit.
    static std::shared_ptr<const Material> Default();

  private:
    std::map<std::string, glm::vec4> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Asset<Texture>> textures_;
    std::map<std::string, glm::vec4> textureST_;  // scale x, y, offset x, y
    int renderQueue_ = -1;
};

}  // namespace platform
