#pragma once
// What the stage asks of the ropes and the bodies they hold, in one place.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Template.h"

namespace platform {
class SceneObject;
class Collider;
}  // namespace platform

class BaseRope;

namespace RopeBridge {

// The rope carried by an object, or null.
BaseRope* RopeOf(platform::SceneObject* obj);
// Builds the node chain of every rope directly under `ropeParent`.
void CreateRopes(platform::SceneObject* ropeParent);
// Shows or hides the ball models of every ball under `root`; refreshes their skins.
void UpdateBallModels(platform::SceneObject* root, bool show);
void UpdateBallSkins(platform::SceneObject* root);
// The colliders' tracked bodies: is one of them still hanging or moving in the air? `except` (and
// what is under it) does not count.
bool AnyTrackedBallInPlay(const std::vector<platform::Collider*>& colliders, platform::SceneObject* except = nullptr);
// The tracked body (with a stop judgement) that a collider belongs to, for the retry trigger; null
// when there is none.
platform::SceneObject* StopJudgedBodyOf(platform::Collider* collider);
// The collider belongs to a ball (its model).
bool IsBall(platform::Collider* collider);
// The stop judgement of a body is gone.
void ReleasedStopJudgement(platform::SceneObject* body);

}  // namespace RopeBridge

namespace RopeBridge {
// Bonus levels: is the ball still held by a rope; a fresh ball from `ball` at `position` under
// `parent`, hung on `rope` (which is reset first). Returns the new ball object, or null.
bool IsHanging(platform::SceneObject* ball);
platform::SceneObject* ReviveBall(const platform::Asset<platform::Template>& ball, platform::SceneObject* rope,
                                  const glm::vec3& position, platform::SceneObject* parent);
}  // namespace RopeBridge
