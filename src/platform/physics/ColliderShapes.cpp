// The four 3D collider shapes: their fields and the shape each asks the world for.
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

PLATFORM_COMPONENT(SphereCollider)
PLATFORM_COMPONENT(CapsuleCollider)
PLATFORM_COMPONENT(BoxCollider)
PLATFORM_COMPONENT(MeshCollider)

namespace {

// Sizes of every shape; a capsule's axis is x, y or z.
constexpr FieldRange kSize = FieldRange::AtLeast(0);
constexpr FieldRange kAxis = FieldRange::Between(0, 2);

}  // namespace

// A refused radius leaves the old one in place and the world is not told of a change. The other
// size setters follow the same pattern.
void SphereCollider::SetRadius(float r) {
    if (kSize.Refuses(this, "radius", r)) return;
    radius_ = r;
    MarkChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

void SphereCollider::Fields(FieldVisitor& v) {
    // The base goes first, so a bad center stops a load before the radius is visited.
    Collider::Fields(v);
    v("radius", radius_, kSize);
}

void CapsuleCollider::SetRadius(float r) {
    if (kSize.Refuses(this, "radius", r)) return;
    radius_ = r;
    MarkChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (kSize.Refuses(this, "height", h)) return;
    height_ = h;
    MarkChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (kAxis.Refuses(this, "direction", axis)) return;
    direction_ = axis;
    MarkChanged();
}

// Height is passed on from tip to tip, caps included: with the defaults, 2.0 high and radius 0.5,
// the caps take 0.5 at each end and the straight part is 1.0 long.
ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", radius_, kSize);
    v("height", height_, kSize);
    v("direction", direction_, kAxis);
}

void BoxCollider::SetSize(const glm::vec3& s) {
    if (kSize.Refuses(this, "size", s)) return;
    size_ = s;
    MarkChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    // The world takes half extents while size_ holds full edges: a size of (2, 4, 1) gives (1, 2,
    // 0.5).
    s.halfExtents = 0.5f * size_;
    return s;
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", size_, kSize);
}

// The points are taken by value and moved in, so a caller that passes a temporary or moves its
// vector avoids a copy.
void MeshCollider::SetVertices(std::vector<glm::vec3> points) {
    vertices_ = std::move(points);
    MarkChanged();
}

// No MarkChanged is needed, because Shape() asks for the convex hull whatever the flag says.
void MeshCollider::SetConvex(bool c) {
    if (!c)
        Log::Warning(
            fmt::format("MeshCollider on '{}': only convex meshes are simulated; using the convex hull",
                        gameObject() ? gameObject()->name() : "?"));
    convex_ = c;
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Convex;
    s.center = center();
    // This points into the collider and copies nothing: the shape must not outlive the collider,
    // and a later SetVertices changes what it points at.
    s.points = &vertices_;
    return s;
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("vertices", vertices_);
    v("convex", convex_);
}

}  // namespace platform
