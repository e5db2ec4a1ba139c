#pragma once
// Plays one solver job in a headless game on this thread, as `pincut --headless` would play the same
// pointer script: same modules in the same order, the same scene, frames of 1/60 s.
#include "app/solver/SolverJob.h"

namespace solver {

// Frames after a stage goes live before its first swipe: the view is still gliding in for the first
// 0.15 s, and the title's tap must be over.
inline constexpr long kStartMargin = 12;
// The tap on the title that starts play: frames and screen point (pixels, origin bottom left).
inline constexpr long kTitleTapFrame = 3;
inline constexpr float kTitleTapX = 540, kTitleTapY = 120;

// The data folder must already point at a folder of this job's own (the level is stored there).
SolverResult PlayJob(const SolverJob& job);

}  // namespace solver
