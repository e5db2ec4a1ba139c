/*
 * Turns collider descriptions into Bullet shapes and combines their volumes and inertias into mass
 * properties for a whole body. MakeShape handles one collider and returns its shape, volume and
 * inertia for a mass of 1. VolumeCentre then weighs the parts' centres by volume, and
 * CombinedInertia adds up the parts once they are placed relative to the body's centre of mass, so
 * the centre has to be known first. Both take their weights from VolumeShare, which keeps centre
 * and inertia consistent. No state is kept between calls.
 */
#include "platform/physics/detail/BulletShapes.h"

#include <algorithm>

#include "platform/physics/detail/BulletWorld.h"

namespace platform::physics_detail {

namespace {

// Lower bound for sizes, so that a zero radius or a flattened scale still gives a solid with some
// thickness.
constexpr float kMinExtent = 1e-4f;

}  // namespace

ShapeParts MakeShape(const ColliderShape& d, const glm::vec3& lossyScale) {
    ShapeParts out;
    // A mirrored sphere, capsule or box is the same solid, so the sign is dropped. The convex case
    // uses the signed scale, because mirroring changes a hull.
    glm::vec3 scale = glm::abs(lossyScale);
    if (!Finite(scale)) scale = glm::vec3(1.0f);
    switch (d.kind) {
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
            // gives 1.5.
            float r = std::max(kMinExtent, d.radius * std::max({scale.x, scale.y, scale.z}));
            out.shape = std::make_unique<btSphereShape>(r);
            out.volume = 4.18879f * r * r * r;
            out.minExtent = r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float across = axis == 0   ? std::max(scale.y, scale.z)
                           : axis == 1 ? std::max(scale.x, scale.z)
                                       : std::max(scale.x, scale.y);
            float r = std::max(kMinExtent, d.radius * across);
            // Bullet wants the length between the cap centres, not the full height: height 2 with
            // radius 0.5 leaves 1. A height of two radii or less leaves 0, which is a sphere.
            float h = std::max(0.0f, d.height * scale[axis] - 2.0f * r);
            if (axis == 0)
                out.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (axis == 1)
                out.shape = std::make_unique<btCapsuleShape>(r, h);
            else
                out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            out.volume = 3.14159265f * r * r * h + 4.18879f * r * r * r;
            out.minExtent = r;
            break;
        }
        case ColliderShape::Kind::Box: {
            glm::vec3 half = glm::max(d.halfExtents * scale, glm::vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min({half.x, half.y, half.z});
            // The margin shrinks with thin boxes: a smallest half size of 0.1 gives 0.02, while
            // 0.5 would give 0.1 and is capped at 0.04.
            box->setMargin(std::min(0.04f, 0.2f * smallest));
            out.volume = 8.0f * half.x * half.y * half.z;
            out.minExtent = smallest;
            out.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Convex: {
            auto hull = std::make_unique<btConvexHullShape>();
            if (d.points)
                for (const glm::vec3& p : *d.points)
                    if (Finite(p)) hull->addPoint(ToBt(p * lossyScale), false);
            // A hull needs at least one point for the calls below; the flag lets the caller know
            // that this one is not real.
            if (hull->getNumPoints() == 0) {
                out.noVertices = true;
                hull->addPoint(btVector3(0, 0, 0), false);
            }
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(0.005f);
            btVector3 mn, mx;
            hull->getAabb(btTransform::getIdentity(), mn, mx);
            btVector3 size = mx - mn;
            // The bounding box's volume is used in place of the hull's own, with a floor that
            // keeps it above zero.
            out.volume = std::max(1e-9f, size.x() * size.y() * size.z());
            out.minExtent = std::max(kMinExtent, 0.5f * std::min({size.x(), size.y(), size.z()}));
            out.shape = std::move(hull);
            break;
        }
    }
    out.shape->calculateLocalInertia(1.0f, out.inertiaPerMass);
    return out;
}

// Volumes 2 and 6 get shares 0.25 and 0.75. With no volume at all, parts must not be 0.
float VolumeShare(float volume, float totalVolume, size_t parts) {
    return totalVolume > 0 ? volume / totalVolume : 1.0f / static_cast<float>(parts);
}

// Both lists must have the same length. Volumes 1 and 3 at x = 0 and x = 4 put the centre at x =
// 3; empty lists give the origin.
glm::vec3 VolumeCentre(const std::vector<float>& volumes, const std::vector<glm::vec3>& centres) {
    float total = 0;
    for (float v : volumes) total += v;
    glm::vec3 centre(0.0f);
    for (size_t i = 0; i < volumes.size(); ++i)
        centre += VolumeShare(volumes[i], total, volumes.size()) * centres[i];
    return centre;
}

btVector3 CombinedInertia(const std::vector<MassPart>& parts) {
    float total = 0;
    for (const MassPart& p : parts) total += p.volume;
    btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const MassPart& p : parts) {
        float share = VolumeShare(p.volume, total, parts.size());
        const btMatrix3x3& r = p.inBody.getBasis();
        btMatrix3x3 local = btMatrix3x3::getIdentity().scaled(p.inertiaPerMass * share);
        btMatrix3x3 rotated = r * local * r.transpose();
        // The parallel axis theorem: the part's offset from the centre of mass adds to its inertia.
        btVector3 d = p.inBody.getOrigin();
        btScalar dd = d.dot(d);
        btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                          dd - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                          dd - d.z() * d.z());
        // Offset (0, 2, 0) with share 0.5 adds 0.5 * 4 = 2 about x and z and nothing about y.
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k) sum[i][k] += rotated[i][k] + shift[i][k] * share;
    }
    // Bullet stores a body's inertia as a diagonal, so the off-diagonal terms are dropped.
    return btVector3(sum[0][0], sum[1][1], sum[2][2]);
}

}  // namespace platform::physics_detail
