#pragma once
// Which game a thread works for. A thread running an engine is its own game's home; a service's
// background thread takes the home of the thread that started it, so its callbacks find their way
// back to that game even when several games play side by side in one process (the stage solver's
// worker threads). Any other thread counts as the process's first game's.
#include <cstdint>

namespace platform {

class GameThread {
  public:
    using Home = std::uint64_t;
    // The home of the process's main thread.
    static constexpr Home ProcessMain = 0;

    // This thread's game: the one it adopted, its own when it runs an engine, else ProcessMain.
    static Home Current();
    // For a background thread, with the Current() of the thread that started it.
    static void Adopt(Home home);
};

}  // namespace platform
