#pragma once
// Phase of the pointer in one frame, numbered as the game's touch reading expects.
namespace platform {

enum class TouchPhase {
    Began = 0,       // went down this frame
    Moved = 1,       // down and moved (a held mouse button always reads Moved)
    Stationary = 2,  // down and did not move (touch screens only)
    Ended = 3,       // went up this frame
    Canceled = 4,    // the system took the touch away
    None = 99,       // no pointer
};

const char* ToString(TouchPhase phase);

}  // namespace platform
