/*
 * Overrides only the drawing step, turning the nodes' world positions into points relative to the
 * renderer object.
 */
#include "game/rope/DirectRopeRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/LineRenderer.h"

void DirectRopeRenderer::DrawLine() {
    if (!line) return;
    glm::vec3 origin = transform().position();
    float z = transform().eulerAngles().z;
    // Only the turn about z is undone: with the object at 90 degrees, a node one unit above it
    // becomes the point (1, 0).
    glm::quat undo = glm::angleAxis(glm::radians(-z), glm::vec3(0, 0, 1));
    std::vector<glm::vec3> points;
    points.reserve(vertices->size());
    // Entries that are gone are left out without a gap.
    for (auto& entry : *vertices)
        if (entry) points.push_back(undo * (entry->transform().position() - origin));
    line->SetPositions(std::move(points));
}

PLATFORM_COMPONENT(DirectRopeRenderer)
