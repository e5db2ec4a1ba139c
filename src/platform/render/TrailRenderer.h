#pragma once
// A camera-facing ribbon behind a moving object: it drops a point whenever the object has moved
// minVertexDistance since the last one and lets each point fade after `time` seconds of game time.
// Width and colour run from the start values at the object to the end values at the oldest point.
// The trail starts afresh each time its object is enabled (pooled objects leave no streak).
#include <deque>

#include <glm/glm.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/RendererComponent.h"

namespace platform {

class TrailRenderer : public RendererComponent {
  public:
    PLATFORM_COMPONENT_NAME(TrailRenderer)
    TrailRenderer();
    void Fields(FieldVisitor& v) override;
    void OnEnable() override { Clear(); }

    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Clear() { points_.clear(); }
    // Points dropped so far (oldest first), without the object's current position.
    int positionCount() const { return static_cast<int>(points_.size()); }
    glm::vec3 GetPosition(int index) const;

    void PrepareFrame() override;
    Bounds bounds() const override;
    bool HasGeometry() const override { return !points_.empty(); }
    bool BuildDraw(const RenderView& view, DrawCall& out) override;

  private:
    struct Point {
        glm::vec3 position;
        double time;
    };
    std::deque<Point> points_;
    std::shared_ptr<Mesh> strip_;
};

}  // namespace platform
