/*
 * Draws a sprite as one textured quad, rebuilt only when the sprite, colour or flips differ from
 * those last built. BuildDraw refreshes the quad before handing it out with the object's matrix,
 * while bounds works out the same rectangle itself and so needs no earlier rebuild.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Fields.h"

namespace platform {

PLATFORM_COMPONENT(SpriteRenderer)

namespace {

std::shared_ptr<const Material> DefaultSpriteMaterial() {
    static const std::shared_ptr<const Material> kMaterial = [] {
        auto m = std::make_shared<Material>();
        m->name = "Sprites-Default";
        m->shading = Shading::Unlit;
        m->blend = BlendMode::Transparent;
        m->cull = CullMode::Off;
        return m;
    }();
    return kMaterial;
}

}  // namespace

SpriteRenderer::SpriteRenderer() : quad_(std::make_shared<Mesh>("sprite")) {}

void SpriteRenderer::Fields(FieldVisitor& v) {
    MaterialFields(v);
    v("sprite", sprite);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
}

void SpriteRenderer::Rebuild() {
    // The sprite is compared by address, not by content. builtColor_ starts at -1 so that an
    // ordinary colour triggers the first build.
    if (builtFor_ == sprite.get() && builtColor_ == color && builtFlipX_ == flipX && builtFlipY_ == flipY)
        return;
    builtFor_ = sprite.get();
    builtColor_ = color;
    builtFlipX_ = flipX;
    builtFlipY_ = flipY;
    if (!sprite) {
        quad_->Clear();
        return;
    }
    glm::vec2 size = sprite->worldSize();
    // Puts the pivot at the origin: 200 by 100 pixels at 100 per unit with a central pivot gives
    // (-1, -0.5) to (1, 0.5).
    glm::vec2 lo = -sprite->pivot() * size, hi = lo + size;
    // Swapping positions but not texture coordinates mirrors the picture within the same
    // rectangle, so bounds can ignore flips. One flip alone reverses the winding, which the
    // double-sided draw allows.
    if (flipX) std::swap(lo.x, hi.x);
    if (flipY) std::swap(lo.y, hi.y);
    glm::vec2 uv[4];
    sprite->MeshUvCorners(uv);
    quad_->SetVertices({{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}});
    quad_->SetUVs({uv[0], uv[1], uv[2], uv[3]});
    quad_->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
    quad_->SetColors(std::vector<glm::vec4>(4, color));
    quad_->SetTriangles({0, 3, 2, 0, 2, 1});
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Bounds(transform().position(), glm::vec3(0.0f));
    glm::vec2 size = sprite->worldSize();
    glm::vec2 lo = -sprite->pivot() * size;
    Bounds local = Bounds::FromMinMax(glm::vec3(lo, 0.0f), glm::vec3(lo + size, 0.0f));
    return local.Transformed(transform().localToWorldMatrix());
}

bool SpriteRenderer::BuildDraw(const RenderView&, DrawCall& out) {
    if (!sprite) return false;
    Rebuild();
    out.mesh = quad_;
    out.model = transform().localToWorldMatrix();
    out.doubleSided = true;
    out.textureOverride = sprite->texture();
    out.fallbackMaterial = DefaultSpriteMaterial();
    return true;
}

}  // namespace platform
