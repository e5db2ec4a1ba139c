// The three 2D collider shapes: their fields and the outline each asks the world for.
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace platform {

PLATFORM_COMPONENT(CircleCollider2D)
PLATFORM_COMPONENT(BoxCollider2D)
PLATFORM_COMPONENT(PolygonCollider2D)

namespace {

// The lower bound for a radius or an edge, zero included; the setters and Fields() share it so
// that both ways in keep one rule.
constexpr FieldRange kSize = FieldRange::AtLeast(0);
constexpr FieldRange kPoint = FieldRange::Any();

}  // namespace

void CircleCollider2D::SetRadius(float r) {
    // A refused value returns before the assignment, so the old radius stays and nothing is marked
    // for rebuilding.
    if (kSize.Refuses(this, "radius", r)) return;
    radius_ = r;
    MarkChanged();
}

Collider2DShape CircleCollider2D::Shape() const {
    Collider2DShape s;
    s.kind = Collider2DShape::Kind::Circle;
    s.offset = offset();
    s.radius = radius_;
    return s;
}

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("radius", radius_, kSize);
}

void BoxCollider2D::SetSize(const glm::vec2& s) {
    if (kSize.Refuses(this, "size", s)) return;
    size_ = s;
    MarkChanged();
}

Collider2DShape BoxCollider2D::Shape() const {
    Collider2DShape s;
    s.kind = Collider2DShape::Kind::Box;
    s.offset = offset();
    // Only the fields that go with the kind are filled; radius keeps its default 0.5, which means
    // nothing for a box.
    s.size = size_;
    return s;
}

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("size", size_, kSize);
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> p) {
    // Every point is checked before anything is stored: if the third of four is refused, the old
    // outline stays whole.
    for (const glm::vec2& q : p)
        if (kPoint.Refuses(this, "point", q)) return;
    points_ = std::move(p);
    MarkChanged();
}

Collider2DShape PolygonCollider2D::Shape() const {
    Collider2DShape s;
    s.kind = Collider2DShape::Kind::Polygon;
    s.offset = offset();
    // This points at the component's own vector, not a copy, so the result must not outlive the
    // collider.
    s.points = &points_;
    return s;
}

void PolygonCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("points", points_);
    // The error names the element at fault: a bad third point is reported as points[2].
    if (v.loading())
        for (size_t i = 0; i < points_.size(); ++i)
            if (!std::isfinite(points_[i].x) || !std::isfinite(points_[i].y))
                throw LoadError(v.context().file,
                                FieldVisitor::Join(v.path(), "points[" + std::to_string(i) + "]"),
                                "must be finite");
}

}  // namespace platform
