#pragma once
// Box2D's side of 2D shapes and mass, as functions of their inputs alone.
#include <box2d/box2d.h>

#include <vector>

namespace platform::physics2d_detail {

// A polygon Box2D accepts: three to b2_maxPolygonVertices corners, apart by more than the welding
// distance, around some area.
bool UsablePolygon(const std::vector<b2Vec2>& corners);

// A built polygon whose corners, as floats, still enclose the area Box2D needs to weigh it (a box
// far from its body's origin loses its size to rounding).
bool WeighablePolygon(const b2PolygonShape& shape);

// A dynamic body's mass: the colliders give its shape (centre and inertia, from `fromShapes`, what
// Box2D makes of the fixtures at density 1), the body's mass field the amount. A body without
// fixtures, or whose fixtures weigh nothing, gets a small inertia about its origin. A mass that is
// not a positive number counts as 1.
b2MassData BodyMass(const b2MassData& fromShapes, bool hasFixtures, float mass, bool fixedRotation);

}  // namespace platform::physics2d_detail
