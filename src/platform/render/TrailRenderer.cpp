/*
 * Keeps a queue of timed world positions, oldest at the front, and draws it as a ribbon.
 * PrepareFrame expires and adds points; BuildDraw puts the object's present position at the head,
 * derives width and colour from age and leaves the geometry to BuildStrip.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Fields.h"
#include "platform/core/Time.h"
#include "platform/render/StripBuilder.h"

namespace platform {

PLATFORM_COMPONENT(TrailRenderer)

TrailRenderer::TrailRenderer() : strip_(std::make_shared<Mesh>("trail")) {}

void TrailRenderer::Fields(FieldVisitor& v) {
    MaterialFields(v);
    v("time", time);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
    v("minVertexDistance", minVertexDistance);
    v("emitting", emitting);
}

glm::vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
    return points_[index].position;
}

void TrailRenderer::PrepareFrame() {
    const double now = Time::TimeSinceStart();
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    // Comes after the expiry, so a trail that stops emitting still fades away.
    if (!emitting) return;
    glm::vec3 here = transform().position();
    if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)
        points_.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform().position(), glm::vec3(0.0f));
    for (auto& p : points_) b.Encapsulate(p.position);
    // The points mark the ribbon's middle, so the box grows by the wider end to cover its sides.
    b.Expand(std::max(startWidth, endWidth));
    return b;
}

bool TrailRenderer::BuildDraw(const RenderView& view, DrawCall& out) {
    const double now = Time::TimeSinceStart();
    std::vector<StripPoint> strip;
    strip.reserve(points_.size() + 1);
    // Newest first: the head of the trail is at the object.
    auto add = [&](const glm::vec3& p, double born) {
        // With a lifetime of 5, a point 2 seconds old has age 0.4 and, at default widths, width
        // 0.6. A zero lifetime counts as fully aged and avoids the division.
        float age = time > 0.0f ? static_cast<float>(glm::clamp((now - born) / time, 0.0, 1.0)) : 1.0f;
        strip.push_back({p, glm::mix(startWidth, endWidth, age), glm::mix(startColor, endColor, age), age});
    };
    glm::vec3 here = transform().position();
    // Skipped when the object still sits on its newest point, since a repeated point adds no
    // length.
    if (emitting && (points_.empty() || glm::length(here - points_.back().position) > 1e-6f)) add(here, now);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->time);
    if (strip.size() < 2) return false;
    BuildStrip(strip, view, *strip_);
    out.mesh = strip_;
    // The strip is already in world space, so the object's matrix must not be applied again.
    out.model = glm::mat4(1.0f);
    out.doubleSided = true;
    return true;
}

}  // namespace platform
