/*
 * Stores a material's properties by name and loads materials from JSON. Getters fall back to
 * neutral values for a missing name, so callers need no check beforehand. LoadAsset reads the file
 * strictly, field by field, through the helpers above it, and throws LoadError with the file and
 * the field's path at the first problem, so a half-filled material is not returned.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/LoadError.h"
#include "platform/core/Resources.h"
#include "platform/render/RuntimeAssets.h"

namespace platform {

// A negative stored value means none was chosen; the queue then follows the blend mode, even if
// that changes later.
int Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    return blend == BlendMode::Opaque ? 2000 : 3000;
}

// A missing colour reads as opaque white, a missing float as 0 and a missing texture as null.
glm::vec4 Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

// The raw pointer does not own the texture. Use GetTextureShared where it must outlive this
// material's entry.
const Texture* Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const Texture> Material::GetTextureShared(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.shared();
}

// Setting null removes the entry instead of storing an empty one, so HasProperty does not report
// it as a texture.
void Material::SetTexture(const std::string& property, std::shared_ptr<const Texture> texture) {
    if (!texture) {
        textures_.erase(property);
        return;
    }
    textures_[property] = Asset<Texture>(std::move(texture));
}

void Material::SetTexture(const std::string& property, Asset<Texture> texture) {
    if (!texture) {
        textures_.erase(property);
        return;
    }
    textures_[property] = std::move(texture);
}

// Scale and offset do not count: a name that has just those is not a property here.
bool Material::HasProperty(const std::string& property) const {
    return colors_.count(property) || floats_.count(property) || textures_.count(property);
}

// Scale and offset share one vector per name: x and y hold the scale, z and w the offset.
glm::vec2 Material::GetTextureScale(const std::string& property) const {
    auto it = textureST_.find(property);
    return it == textureST_.end() ? glm::vec2(1.0f) : glm::vec2(it->second.x, it->second.y);
}

glm::vec2 Material::GetTextureOffset(const std::string& property) const {
    auto it = textureST_.find(property);
    return it == textureST_.end() ? glm::vec2(0.0f) : glm::vec2(it->second.z, it->second.w);
}

void Material::SetTextureScale(const std::string& property, const glm::vec2& s) {
    // try_emplace inserts the identity, scale 1 and offset 0, just when the name is new. An offset
    // set earlier therefore survives a change of scale, and the two can be set in either order.
    auto [it, added] = textureST_.try_emplace(property, glm::vec4(1, 1, 0, 0));
    it->second.x = s.x;
    it->second.y = s.y;
}

void Material::SetTextureOffset(const std::string& property, const glm::vec2& o) {
    auto [it, added] = textureST_.try_emplace(property, glm::vec4(1, 1, 0, 0));
    it->second.z = o.x;
    it->second.w = o.y;
}

// Built on the first call and shared by all callers, hence const.
std::shared_ptr<const Material> Material::Default() {
    static const std::shared_ptr<const Material> kDefault = [] {
        auto m = std::make_shared<Material>();
        m->name = "Default";
        return m;
    }();
    return kDefault;
}

namespace {

using nlohmann::json;

template <int N>
glm::vec<N, float> ReadVector(const json& j, const std::string& file, const std::string& path) {
    // Starting from ones makes a left-out alpha opaque: [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6,
    // 1).
    glm::vec<N, float> out(1.0f);
    // Colours may leave out alpha.
    if (!j.is_array() || (j.size() != N && !(N == 4 && j.size() == 3)))
        throw LoadError(file, path, "expected " + std::to_string(N) + " numbers");
    // Runs over the numbers given, not over N, so a three-number colour is not read past its end.
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            throw LoadError(file, path + "[" + std::to_string(i) + "]", "expected a number");
        out[static_cast<int>(i)] = j[i].get<float>();
    }
    return out;
}

// Calls f with the name, the value and a dotted path for error messages, such as "floats.gloss". A
// missing key means no entries and is no error.
template <class F>
void ForEachEntry(const json& j, const std::string& file, const char* key, F f) {
    // Must come first: operator[] on a const json object requires the key to exist.
    if (!j.contains(key)) return;
    if (!j[key].is_object()) throw LoadError(file, key, "expected an object of named properties");
    for (auto it = j[key].begin(); it != j[key].end(); ++it)
        f(it.key(), it.value(), std::string(key) + "." + it.key());
}

// An absent key gives the fallback, but a value of the wrong type or an unknown name throws, with
// the accepted names listed, as in "expected one of lit, unlit".
template <class E>
E ReadChoice(const json& j, const std::string& file, const char* key,
             std::initializer_list<std::pair<const char*, E>> options, E fallback) {
    if (!j.contains(key)) return fallback;
    std::string names;
    if (j[key].is_string())
        for (auto& [n, v] : options)
            if (j[key].get<std::string>() == n) return v;
    for (auto& [n, v] : options) names += std::string(names.empty() ? "" : ", ") + n;
    throw LoadError(file, key, "expected one of " + names);
}

}  // namespace

std::shared_ptr<Material> Material::LoadAsset(const std::string& path) {
    // Such paths name materials held in memory, so they are resolved before an attempt to read
    // JSON.
    if (RuntimeAssets<Material>::IsRuntimePath(path)) return RuntimeAssets<Material>::Resolve(path);
    json j = Resources::ReadJson(path);
    if (!j.is_object()) throw LoadError(path, "", "expected an object");
    static const char* kKeys[] = {"name",         "shader",        "blend",      "cull",       "depthTest",
                                  "color",        "colors",        "floats",     "textures",
                                  "textureScale", "textureOffset", "renderQueue", kGeneratedBy};
    // Refusing unknown keys turns a misspelt field into an error instead of a setting that is
    // silently ignored. A new field must be added to kKeys as well as read below.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
            throw LoadError(path, it.key(), "unknown field");

    auto m = std::make_shared<Material>();
    // The file name without its extension serves until a "name" field replaces it:
    // "materials/red.json" gives "red".
    m->name = std::filesystem::path(path).stem().string();
    if (j.contains("name")) {
        if (!j["name"].is_string()) throw LoadError(path, "name", "expected a string");
        m->name = j["name"].get<std::string>();
    }
    m->shading = ReadChoice<Shading>(j, path, "shader", {{"lit", Shading::Lit}, {"unlit", Shading::Unlit}},
                                     Shading::Lit);
    m->blend = ReadChoice<BlendMode>(j, path, "blend",
                                     {{"opaque", BlendMode::Opaque},
                                      {"transparent", BlendMode::Transparent},
                                      {"additive", BlendMode::Additive}},
                                     BlendMode::Opaque);
    m->cull = ReadChoice<CullMode>(
        j, path, "cull", {{"back", CullMode::Back}, {"off", CullMode::Off}, {"front", CullMode::Front}},
        CullMode::Back);
    if (j.contains("depthTest")) {
        if (!j["depthTest"].is_boolean()) throw LoadError(path, "depthTest", "expected true or false");
        m->depthTest = j["depthTest"].get<bool>();
    }
    if (j.contains("color")) m->SetColor(ReadVector<4>(j["color"], path, "color"));
    ForEachEntry(j, path, "colors", [&](const std::string& k, const json& v, const std::string& p) {
        m->SetColor(k, ReadVector<4>(v, path, p));
    });
    ForEachEntry(j, path, "floats", [&](const std::string& k, const json& v, const std::string& p) {
        if (!v.is_number()) throw LoadError(path, p, "expected a number");
        m->SetFloat(k, v.get<float>());
    });
    ForEachEntry(j, path, "textures", [&](const std::string& k, const json& v, const std::string& p) {
        // null is accepted and leaves the property without a texture.
        if (v.is_null()) return;
        if (!v.is_string()) throw LoadError(path, p, "expected a texture path");
        try {
            m->SetTexture(k, Resources::Load<Texture>(v.get<std::string>()));
        } catch (const LoadError& e) {
            // Wraps the error so that it names this material and property, with the texture's own
            // message in brackets.
            throw LoadError(path, p, std::string("texture failed to load (") + e.what() + ")");
        }
    });
    ForEachEntry(j, path, "textureScale", [&](const std::string& k, const json& v, const std::string& p) {
        m->SetTextureScale(k, ReadVector<2>(v, path, p));
    });
    ForEachEntry(j, path, "textureOffset", [&](const std::string& k, const json& v, const std::string& p) {
        m->SetTextureOffset(k, ReadVector<2>(v, path, p));
    });
    if (j.contains("renderQueue")) {
        // A number written with a fraction, such as 2000.0, is refused too, because the parser
        // stores it as floating point.
        if (!j["renderQueue"].is_number_integer())
            throw LoadError(path, "renderQueue", "expected an integer");
        m->SetRenderQueue(j["renderQueue"].get<int>());
    }
    return m;
}

}  // namespace platform
