#pragma once
// A finished swipe's cuts: when the quick sweep from the line's start reaches a rope, every rope
// under the slab is cut once, at the first of its nodes the query returns, with a cut effect there.
#include "game/cut/CutQuery.h"

namespace RopeCut {

// The number of ropes cut.
int CutRopes(const CutQuery& q);

// The cut effect at a world point, put away when it has played.
void PlayCutEffect(const glm::vec3& at);

// The 2D ropes' form: a 2D box sweep from `start` along the line, then only the first 2D rope
// node under a box of the line's length along it is cut (no effect). True when one was cut.
bool CutRope2D(glm::vec2 start, glm::vec2 center, float angleDeg, float distanceInWorld);

}  // namespace RopeCut
