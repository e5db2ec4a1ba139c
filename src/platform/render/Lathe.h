#pragma once
// A solid of revolution: the profile's points (radius, height), from the bottom up, turned about the
// y axis in `segments` steps. Ends with a radius above zero are closed by flat discs. Normals are
// smooth around the axis and follow the profile's slope; u runs around, v along the profile.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace platform {

std::shared_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments = 24);

}  // namespace platform
