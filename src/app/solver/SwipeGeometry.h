#pragma once
// Where to swipe to cut one rope: a short line across it that keeps clear of the other ropes.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/solver/SolverJob.h"

namespace platform {
class SceneObject;
}

namespace solver {

struct Swipe {
    glm::vec2 from{0.0f}, to{0.0f};
    bool crossesOthers = false;  // no clean line was found; this one also crosses another rope
};

// The point `along` a rope's nodes (0 the hook end, 1 the last node) and the rope's direction there.
glm::vec2 PointAlong(const std::vector<glm::vec2>& nodes, float along, glm::vec2* direction = nullptr);

// A swipe across `rope` near `along`, at right angles to it, short enough to miss the other ropes
// where that is possible. Needs a rope of at least one node.
Swipe SwipeAcross(const RopeShape& rope, float along, const std::vector<RopeShape>& all);

// True when segment ab comes within `margin` of segment cd (or crosses it).
bool SegmentsNear(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, float margin);

// The ropes under a stage, their nodes (active ones, hook first) relative to `origin`. A rope is the
// object two levels above its nodes (nodes sit under the rope's renderer object); its name is kept
// unique within the stage.
std::vector<RopeShape> ReadRopes(platform::SceneObject* stageRoot, glm::vec2 origin);

// What a swipe can cut on a stage: its ropes, then its soft boxes. A soft box is given as the line
// through its middle along its length ("soft:" and its name), so a swipe across it slices the box.
std::vector<RopeShape> ReadCutTargets(platform::SceneObject* stageRoot, glm::vec2 origin);

}  // namespace solver
