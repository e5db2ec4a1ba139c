#pragma once
// Camera-facing ribbons through a list of world points, for line and trail renderers: each point is
// widened sideways, across both the line and the direction to the camera.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/RenderView.h"

namespace platform {

struct StripPoint {
    glm::vec3 position;
    float width;
    glm::vec4 color;
    float u;  // texture coordinate along the strip
};

// Fills `out` (world space) with two vertices per point; fewer than two points give an empty mesh.
// With `round` the edges' normals lean outwards, so a lit strip shades like a tube seen side on.
void BuildStrip(const std::vector<StripPoint>& points, const RenderView& view, Mesh& out, bool round = false);

}  // namespace platform
