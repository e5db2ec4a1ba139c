/*
 * Screens corner lists and built polygons for Box2D, and rescales the mass Box2D sums from a
 * body's fixtures to the amount the body itself asks for.
 */
#include "platform/physics2d/detail/Box2DShapes.h"

#include <cmath>

namespace platform::physics2d_detail {

bool UsablePolygon(const std::vector<b2Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    // The compared distances are squared, so corners must lie at least two slops apart.
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t k = i + 1; k < pts.size(); ++k)
            if (b2DistanceSquared(pts[i], pts[k]) < 4.0f * b2_linearSlop * b2_linearSlop) return false;
    // Twice the area, summed about the first corner as Box2D does, so far-off corners lose no
    // precision; anything thinner than the world's slop is no shape Box2D can weigh.
    float area = 0;
    for (size_t i = 1; i + 1 < pts.size(); ++i) area += b2Cross(pts[i] - pts[0], pts[i + 1] - pts[0]);
    return std::isfinite(area) && 0.5f * std::abs(area) > 4.0f * b2_linearSlop * b2_linearSlop;
}

bool WeighablePolygon(const b2PolygonShape& shape) {
    if (shape.m_count < 3) return false;
    const b2Vec2 s = shape.m_vertices[0];
    float area = 0;
    // Unlike the sum above, the sign counts here: the corners must run counter-clockwise.
    for (int i = 1; i + 1 < shape.m_count; ++i)
        area += 0.5f * b2Cross(shape.m_vertices[i] - s, shape.m_vertices[i + 1] - s);
    return std::isfinite(area) && area > 2.0f * b2_epsilon;
}

b2MassData BodyMass(const b2MassData& fromShapes, bool hasFixtures, float mass, bool fixedRotation) {
    b2MassData md = fromShapes;
    // Written as a negated test so that NaN also falls back to 1.
    if (!(mass > 0 && std::isfinite(mass))) mass = 1.0f;
    bool hasShapes = hasFixtures && md.mass > 0;
    float c2 = b2Dot(md.center, md.center);
    // Box2D gives inertia about the body's origin, so the centre's share is taken off before
    // scaling and added back below. Mass 2, centre (1, 0), I 3 and a wanted mass 4 give 1 * 2 = 2,
    // then 2 + 4 = 6.
    float centralInertia = hasShapes ? (md.I - md.mass * c2) * (mass / md.mass) : 0.1f * mass;
    if (!hasShapes) md.center.SetZero();
    md.mass = mass;
    md.I = fixedRotation ? 0.0f : centralInertia + mass * b2Dot(md.center, md.center);
    return md;
}

}  // namespace platform::physics2d_detail
