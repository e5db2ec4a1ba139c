#pragma once
// What the two pickups (lucky box, chest key) share: who may collect them, and the show of being
// collected (rise four units while turning once about y, shrink away, then go).
namespace platform {
class SceneObject;
}
namespace Vornik {
class MapObject;
}

namespace Pickup {
constexpr float kRise = 4.0f;
constexpr float kRiseSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.2f;

// A body (tag or layer "StageObject") or a pin (tag "Target").
bool IsCollector(const platform::SceneObject* other);
// Rises and spins, shrinks, holds `holdSeconds` at scale zero, then deactivates the pickup.
void FlyAway(Vornik::MapObject& pickup, float holdSeconds);
}  // namespace Pickup
