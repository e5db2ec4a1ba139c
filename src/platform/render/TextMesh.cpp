/*
 * Rasterises text into a texture and shows it on a quad. Rebuild keeps two checks: a key of what
 * affects the glyphs or layout, and the colour, which touches only the vertices. Frame
 * preparation, size and drawing all pass through it, while bounds only reads the size and offset
 * it left behind.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cstdint>

#include "platform/text/TextRasterizer.h"

namespace platform {

PLATFORM_COMPONENT(TextMesh)

namespace {

std::shared_ptr<const Material> DefaultTextMaterial() {
    static const std::shared_ptr<const Material> kMaterial = [] {
        auto m = std::make_shared<Material>();
        m->name = "Text";
        m->shading = Shading::Unlit;
        m->blend = BlendMode::Transparent;
        m->cull = CullMode::Off;
        return m;
    }();
    return kMaterial;
}

}  // namespace

TextMesh::TextMesh() : quad_(std::make_shared<Mesh>("text")) {}

void TextMesh::Fields(FieldVisitor& v) {
    MaterialFields(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("characterSize", characterSize);
    v("anchor", anchor);
    v("alignment", alignment);
    v("lineSpacing", lineSpacing);
    v("color", color);
}

void TextMesh::Rebuild() {
    // Clamped before it enters the key, so moving between two sizes above 512 does not rasterise
    // again.
    const int px = std::clamp(fontSize, 4, 512);
    // The separators keep neighbouring values from running together. The font's address joins its
    // path so that a different font object under the same path also counts as a change.
    std::string key = text + '\x1f' + font.path() + '\x1f' +
                      std::to_string(reinterpret_cast<uintptr_t>(font.get())) + '\x1f' + std::to_string(px) +
                      '\x1f' + std::to_string(characterSize) + '\x1f' +
                      std::to_string(static_cast<int>(anchor)) + '\x1f' +
                      std::to_string(static_cast<int>(alignment)) + '\x1f' + std::to_string(lineSpacing);
    if (key == builtKey_ && color == builtColor_) return;
    if (key != builtKey_) {
        builtKey_ = key;
        TextStyle style;
        style.font = font;
        style.pixelSize = px;
        style.color = glm::vec4(1.0f);  // tinted by the vertex colour
        // The cast goes by number, so both alignment enums must keep matching values.
        style.align = static_cast<TextAlign>(static_cast<int>(alignment));
        style.lineSpacing = lineSpacing;
        std::shared_ptr<Image> image = text.empty() ? nullptr : TextRasterizer::Render(text, style);
        // The key is already stored, so text that gives no image is not tried again until an input
        // changes. Dropping the texture is what makes BuildDraw skip it.
        if (!image || image->empty()) {
            texture_.reset();
            size_ = glm::vec2(0.0f);
            quad_->Clear();
            builtColor_ = color;
            return;
        }
        texture_ = std::make_shared<Texture>(image);
        // Textures repeat by default, which would let filtering blend opposite edges of the text.
        texture_->wrapMode = WrapMode::Clamp;
        // One em is px pixels and characterSize units: at 64 pixels and size 1, an image 128
        // pixels wide becomes 2 units wide.
        const float unitsPerPixel = characterSize / static_cast<float>(px);
        size_ = glm::vec2(image->width, image->height) * unitsPerPixel;
        // Relies on the anchors being declared in rows of three. LowerCenter is 7, so column 1 and
        // row 2, giving an offset of minus half the width and 0.
        const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
        // Anchor point of the rectangle at the object's origin; rows run top, middle, bottom.
        offset_ = glm::vec2(-size_.x * 0.5f * column, -size_.y + size_.y * 0.5f * row);
    }
    builtColor_ = color;
    // Reached without a texture when only the colour of empty text changed; there is nothing to
    // tint.
    if (!texture_) return;
    glm::vec2 lo = offset_, hi = offset_ + size_;
    quad_->SetVertices({{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}});
    quad_->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    quad_->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
    quad_->SetColors(std::vector<glm::vec4>(4, color));
    quad_->SetTriangles({0, 3, 2, 0, 2, 1});
}

glm::vec2 TextMesh::size() {
    // Rebuilds first, so the size is right even straight after the text was changed.
    Rebuild();
    return size_;
}

Bounds TextMesh::bounds() const {
    // Of the text as last built: the renderer rebuilds it every frame before it asks.
    Bounds local = Bounds::FromMinMax(glm::vec3(offset_, 0.0f), glm::vec3(offset_ + size_, 0.0f));
    return local.Transformed(transform().localToWorldMatrix());
}

bool TextMesh::BuildDraw(const RenderView&, DrawCall& out) {
    Rebuild();
    if (!texture_) return false;
    out.mesh = quad_;
    out.model = transform().localToWorldMatrix();
    out.doubleSided = true;
    out.textureOverride = texture_;
    out.fallbackMaterial = DefaultTextMaterial();
    return true;
}

}  // namespace platform
