#pragma once
// The 2D outline of a drawn rope: a band of the line's width around the chain of vertices, used
// as the rope's polygon collider.
#include <vector>

#include <glm/glm.hpp>

// Per vertex while building the outline: where it is, which way the line runs on, and the two
// points half a width to either side.
struct VerticesInfo {
    glm::vec2 pos{0.0f};
    glm::vec2 direct{0.0f};
    glm::vec2 rightPos{0.0f};
    glm::vec2 leftPos{0.0f};
};

namespace RopeOutline {

// `points` are world (x, y) of the vertices; `origin` the renderer's world (x, y). Returns the
// left points from the first vertex to the last, then the right points back to the first.
std::vector<glm::vec2> Build(const std::vector<glm::vec2>& points, float width, glm::vec2 origin);

}  // namespace RopeOutline
