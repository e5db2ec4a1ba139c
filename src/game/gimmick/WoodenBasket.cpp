/*
 * Spares the basket from contacts by colliders already within a sphere about its centre.
 */
#include "game/gimmick/WoodenBasket.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

PLATFORM_COMPONENT(WoodenBasket)

bool WoodenBasket::Ignores(const platform::Collision& collision) const {
    // The second argument is the radius, so a world x scale of 2 reaches 2 units each way.
    auto inside = platform::Physics::OverlapSphere(transform().position(), transform().lossyScale().x);
    return std::find(inside.begin(), inside.end(), collision.collider) != inside.end();
}
