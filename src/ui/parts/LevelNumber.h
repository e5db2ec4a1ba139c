#pragma once
// The level the player is on, as the overlay shows it, read from the level manager.
namespace Vornik {

// 0-based level number (0 when no level manager can be made).
int CurrentLevelIndex();
// The number shown to the player (index + 1).
inline int ShownCurrentLevel() {
    return CurrentLevelIndex() + 1;
}

}  // namespace Vornik
