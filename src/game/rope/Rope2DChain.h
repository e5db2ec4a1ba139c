#pragma once
// What the two 2D ropes share: node counts, taking and linking their 2D nodes, and the knot at
// the top that holds the chain at its hook.
#include <glm/glm.hpp>

#include "game/rope/NodeList.h"

namespace platform {
class SceneObject;
}
namespace Vornik {
class Spawner;
}

namespace Rope2DChain {

// Segments of a straight rope this long (it has one node more): 5 below 4.5 units, else 8.
int StraightSegments(float length);
// Segments of a rubber rope this long: 10 below 4 units, rising to 15 towards 6, 20 from 6 on.
int RubberSegments(float length);

// A node from the spawner at `pos` in the plane, with RopePoint id `id`.
platform::SceneObject* Take(Vornik::Spawner* spawner, glm::vec2 pos, int id);
// Joins the node above to the new one: its 2D hinge is connected to the new node's body.
void Link(platform::SceneObject* above, platform::SceneObject* node);
// Removes a node's 2D hinges.
void DropHinges(platform::SceneObject* node);
// After the second node: node 1 gets a hinge of its own to node 0, and node 0 is held still at the
// hook (it has no hinge of its own to hold it).
void TieTop(const NodeList& nodes);

}  // namespace Rope2DChain
