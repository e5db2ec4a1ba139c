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

bool Size(float v) {
    return v >= 0 && std::isfinite(v);
}

// Refuses a bad size from game code with an error naming the object.
bool Refused(const Collider* c, const char* field, float value) {
    if (Size(value)) return false;
    Log::Error(fmt::format("{} on '{}': {} must be a number >= 0, got {}", c->TypeName(),
                           c->gameObject() ? c->gameObject()->name() : "?", field, value));
    return true;
}

// A bad size in a file is a load error naming the file and the field.
void CheckLoaded(FieldVisitor& v, const char* field, float value) {
    if (v.loading() && !Size(value))
        throw LoadError(v.context().file, FieldVisitor::Join(v.path(), field), "must be a number >= 0");
}

}  // namespace

void SphereCollider::SetRadius(float r) {
    if (Refused(this, "radius", r)) return;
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
    Collider::Fields(v);
    v("radius", radius_);
    CheckLoaded(v, "radius", radius_);
}

void CapsuleCollider::SetRadius(float r) {
    if (Refused(this, "radius", r)) return;
    radius_ = r;
    MarkChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (Refused(this, "height", h)) return;
    height_ = h;
    MarkChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error(fmt::format("CapsuleCollider on '{}': direction must be 0, 1 or 2, got {}",
                               gameObject() ? gameObject()->name() : "?", axis));
        return;
    }
    direction_ = axis;
    MarkChanged();
}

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
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
    CheckLoaded(v, "radius", radius_);
    CheckLoaded(v, "height", height_);
    if (v.loading() && (direction_ < 0 || direction_ > 2))
        throw LoadError(v.context().file, FieldVisitor::Join(v.path(), "direction"), "must be 0, 1 or 2");
}

void BoxCollider::SetSize(const glm::vec3& s) {
    if (Refused(this, "size.x", s.x) || Refused(this, "size.y", s.y) || Refused(this, "size.z", s.z)) return;
    size_ = s;
    MarkChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.halfExtents = 0.5f * size_;
    return s;
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", size_);
    CheckLoaded(v, "size", std::min({size_.x, size_.y, size_.z}));
}

void MeshCollider::SetVertices(std::vector<glm::vec3> points) {
    vertices_ = std::move(points);
    MarkChanged();
}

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
    s.points = &vertices_;
    return s;
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("vertices", vertices_);
    v("convex", convex_);
}

}  // namespace platform
