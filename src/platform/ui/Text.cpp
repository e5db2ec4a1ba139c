/*
 * Rasterises the label in screen pixels and draws it as one quad in canvas units. StyleAt turns
 * the fields into a pixel-based style for the current canvas scale; measuring, line counting and
 * drawing share it, so they work from the same size and wrap width. Populate renders again only
 * when the cached text or style differs, then places the picture in the rectangle.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

PLATFORM_COMPONENT(Text)

namespace {
// TextAnchor counts in rows of three: MiddleRight is 5, so 5 % 3 = 2 is right and 5 / 3 = 1 is
// middle. The cast needs TextAlign to number left, centre and right as 0, 1 and 2.
TextAlign HorizontalOf(TextAnchor a) {
    return static_cast<TextAlign>(static_cast<int>(a) % 3);
}
int VerticalOf(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower
}  // namespace

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("lineSpacing", lineSpacing);
    v("wrap", wrap);
}

float Text::CanvasScale() const {
    auto* c = Canvas::RootCanvasOf(gameObject());
    return c ? c->scaleFactor() : 1.0f;
}

TextStyle Text::StyleAt(float scale) const {
    TextStyle s;
    s.font = font ? font : Font::Default();
    // Size 40 at scale 1.5 rasterises at 60 pixels.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    s.color = glm::vec4(1.0f);  // tinted by the quad
    s.align = HorizontalOf(alignment);
    s.lineSpacing = lineSpacing;
    // The width is rounded down so it does not exceed the box, and kept at 1 or more because
    // Populate takes a positive wrapWidth as the sign of wrapping.
    if (wrap) {
        if (auto* rt = rectTransform())
            s.wrapWidth = std::max(1, static_cast<int>(std::floor(rt->rect().width() * scale)));
    }
    return s;
}

glm::vec2 Text::preferredSize() const {
    const float scale = CanvasScale();
    const glm::ivec2 px = TextRasterizer::Measure(text, StyleAt(scale));
    return glm::vec2(px) / scale;
}

int Text::lineCount() const {
    if (text.empty()) return 0;
    return static_cast<int>(TextRasterizer::Layout(text, StyleAt(CanvasScale())).lines.size());
}

void Text::Populate(UiDrawList& list, float alpha) {
    auto* rt = rectTransform();
    if (!rt || text.empty()) return;
    const float scale = CanvasScale();
    const TextStyle style = StyleAt(scale);
    const std::string fontName = style.font ? style.font->name() : std::string();
    // A change of canvas scale needs no key of its own: it matters only through pixelSize and
    // wrapWidth.
    if (!cache_.image || cache_.text != text || cache_.font != fontName ||
        cache_.pixelSize != style.pixelSize || cache_.wrapWidth != style.wrapWidth ||
        cache_.align != style.align || cache_.lineSpacing != style.lineSpacing) {
        cache_ = {text,
                  fontName,
                  style.pixelSize,
                  style.wrapWidth,
                  style.align,
                  style.lineSpacing,
                  TextRasterizer::Render(text, style)};
        static std::atomic<unsigned> versions{0};
        cache_.image->version = ++versions;  // a new picture, even where memory is reused
    }
    const auto& img = cache_.image;
    if (!img || img->width <= 0 || img->height <= 0) return;

    const Rect r = rt->rect();
    const glm::vec2 block = glm::vec2(img->width, img->height) / scale;
    glm::vec2 min;
    switch (style.align) {
        case TextAlign::Left:
            min.x = r.min.x;
            break;
        case TextAlign::Center:
            min.x = r.center().x - block.x * 0.5f;
            break;
        case TextAlign::Right:
            min.x = r.max().x - block.x;
            break;
    }
    if (style.wrapWidth > 0) min.x = r.min.x;  // the image spans the box and aligns its lines itself
    switch (VerticalOf(alignment)) {
        // y grows upwards, so upper text hangs from max().y: a top at 50 and a block 30 high put
        // min.y at 20.
        case 0:
            min.y = r.max().y - block.y;
            break;
        case 1:
            min.y = r.center().y - block.y * 0.5f;
            break;
        default:
            min.y = r.min.y;
            break;
    }
    const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    UiQuad q = QuadFor(min, min + block, uv, alpha);
    q.image = img;
    list.Add(std::move(q));
}

}  // namespace platform::ui
