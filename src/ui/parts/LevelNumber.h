#pragma once
// The level the player is on, as the overlay shows it, read from the level manager.
namespace Vornik {

// 0-based level number; 0 while the scene has no level manager.
int CurrentLevelIndex();
// The number shown to the player (index + 1).
inline int ShownCurrentLevel() { return CurrentLevelIndex() + 1; }

}  // namespace Vornik
