/*
 * Draws one quad over the element's whole rectangle, sampled through uvRect. A render texture
 * takes precedence over the texture, and with neither the quad carries just the colour.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

namespace platform::ui {

PLATFORM_COMPONENT(RawImage)

void RawImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("texture", texture);
    v("renderTexture", renderTexture);
    v("uvRect", uvRect);
}

void RawImage::Populate(UiDrawList& list, float alpha) {
    auto* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    if (r.size.x <= 0 || r.size.y <= 0) return;
    // uvRect has y up; the draw list has v = 0 at the image's top.
    const float u0 = uvRect.x, u1 = uvRect.x + uvRect.z;
    // A uvRect with y 0.25 and height 0.5 gives v0 = 0.75 at the bottom and v1 = 0.25 at the top.
    const float v0 = 1.0f - uvRect.y, v1 = 1.0f - (uvRect.y + uvRect.w);
    const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    UiQuad q = QuadFor(r.min, r.max(), uv, alpha);
    if (renderTexture)
        q.renderTexture = renderTexture.shared();
    else if (texture)
        q.image = texture->image();
    list.Add(std::move(q));
}

}  // namespace platform::ui
