#pragma once
// Ropes and balls made from the game's own templates, for the rope and cut tests.
#include <glm/glm.hpp>

namespace platform {
class SceneObject;
}  // namespace platform
class Ball;
class Rope3D;

namespace RopeScene {

// A ball from templates/ball/ball.json at `pos`.
Ball* MakeBall(glm::vec3 pos);
// A rope from templates/rope/rope3d.json fixed at `hook`, set to hold `body` (not built yet).
Rope3D* MakeRope(glm::vec2 hook, platform::SceneObject* body, int addNodePoint = 0);

}  // namespace RopeScene
