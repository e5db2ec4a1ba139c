#pragma once
// Polygon outlines cut into convex pieces a 2D physics world can hold: the outline itself when it
// is convex and small enough, else triangles clipped from it ear by ear.
#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// The area inside the outline, positive when it runs counter-clockwise.
float SignedArea(const std::vector<glm::vec2>& outline);

// Whether every corner turns the same way (straight corners aside); false below three corners.
bool IsConvex(const std::vector<glm::vec2>& outline);

// Splits a simple counter-clockwise polygon into triangles by clipping ears. An outline that is
// not simple keeps the triangles clipped before it got stuck.
std::vector<std::array<glm::vec2, 3>> Triangulate(std::vector<glm::vec2> outline);

// The outline turned counter-clockwise, whole when convex with at most `maxCorners` corners,
// else as triangles.
std::vector<std::vector<glm::vec2>> ConvexPieces(std::vector<glm::vec2> outline, size_t maxCorners);

}  // namespace platform
