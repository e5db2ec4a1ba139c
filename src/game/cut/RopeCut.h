#pragma once
// A finished swipe's cuts: when the quick sweep from the line's start reaches a rope, every rope
// under the slab is cut once, at the first of its nodes the query returns, with a cut effect there.
#include "game/cut/CutQuery.h"

namespace RopeCut {

// The number of ropes cut.
int CutRopes(const CutQuery& q);

}  // namespace RopeCut
