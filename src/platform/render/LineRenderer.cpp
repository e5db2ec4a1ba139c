/*
 * Turns a list of points into a strip mesh for the given view. WorldPoints feeds both bounds and
 * BuildDraw, so the two agree on world space and on the closing point of a loop. BuildDraw then
 * gives each point a width, colour and texture coordinate before handing them to BuildStrip.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Fields.h"
#include "platform/render/StripBuilder.h"

namespace platform {

PLATFORM_COMPONENT(LineRenderer)

LineRenderer::LineRenderer() : strip_(std::make_shared<Mesh>("line")) {}

void LineRenderer::Fields(FieldVisitor& v) {
    MaterialFields(v);
    v("positions", positions_);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("widthMultiplier", widthMultiplier);
    v("startColor", startColor);
    v("endColor", endColor);
    v("useWorldSpace", useWorldSpace);
    v("loop", loop);
    v("textureMode", textureMode);
    v("roundShading", roundShading);
}

// Growing adds points at the origin, shrinking drops the last ones, and a negative count clears
// the line.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(std::max(count, 0), glm::vec3(0.0f));
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return positions_[index];
}

// An index out of range is ignored; the list does not grow.
void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index < 0 || index >= positionCount()) return;
    positions_[index] = p;
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    std::vector<glm::vec3> pts = positions_;
    if (!useWorldSpace) {
        glm::mat4 m = transform().localToWorldMatrix();
        for (auto& p : pts) p = glm::vec3(m * glm::vec4(p, 1.0f));
    }
    // Two points are not closed, since the line would just run back over itself.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    return pts;
}

Bounds LineRenderer::bounds() const {
    auto pts = WorldPoints();
    if (pts.empty()) return Bounds(transform().position(), glm::vec3(0.0f));
    Bounds b(pts[0], glm::vec3(0.0f));
    for (auto& p : pts) b.Encapsulate(p);
    // Makes room for the ribbon's width, going by its wider end.
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

bool LineRenderer::BuildDraw(const RenderView& view, DrawCall& out) {
    auto pts = WorldPoints();
    if (pts.size() < 2) return false;
    std::vector<float> along(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    std::vector<StripPoint> strip;
    strip.reserve(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // Points at x = 0, 1 and 4 give t = 0, 0.25 and 1, so widths 1 to 2 make the middle 1.25.
        // When all points coincide, the index takes the place of distance.
        float t = along.back() > 0.0f ? along[i] / total
                                      : static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        strip.push_back({pts[i], glm::mix(startWidth, endWidth, t) * widthMultiplier,
                         glm::mix(startColor, endColor, t),
                         textureMode == LineTextureMode::Tile ? along[i] : t});
    }
    BuildStrip(strip, view, *strip_, roundShading);
    // This is the shared strip_, not a copy, so the next BuildDraw works on the same mesh.
    out.mesh = strip_;
    // The points are already in world space; the object's matrix would move them twice.
    out.model = glm::mat4(1.0f);
    out.doubleSided = true;
    return true;
}

}  // namespace platform
