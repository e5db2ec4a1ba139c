#pragma once
// The cut plans the solver tries on a stage, fewest cuts first: one swipe across each rope (at two
// heights, after a few waits, so a swinging rope can be caught at the right moment), then every order
// of two and of three ropes with waits between the swipes.
#include <vector>

#include "app/solver/SolverJob.h"

namespace solver {

// Plans of exactly `cuts` swipes over the given ropes, in the order they should be tried. A stage
// whose gimmicks keep time (`gimmickCycle` seconds: a cannon's round, a slider's trip there and back)
// gets first waits that cover one whole cycle, so a cut can be timed to a burst or a slider's place.
std::vector<CutPlan> Candidates(const std::vector<RopeShape>& ropes, int cuts, float gimmickCycle = 0.0f);

}  // namespace solver
